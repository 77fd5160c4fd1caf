/*
 * Reports where touch 0 came down this frame, or nothing when there is no touch, its phase is not
 * Began, or the UI has a receiver there.
 */
#include "game/production/machine_touch.h"

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_system.h"

namespace pw {

std::optional<Vec2> MachineTouchBegan() {
    const InputSystem& input = Input::System();
    if (input.touchCount() == 0) return std::nullopt;
    const Touch& touch = input.GetTouch(0);
    if (touch.phase != TouchPhase::Began) return std::nullopt;
    if (Runtime::Current().Module<UiSystem>().ReceiverAt(touch.position)) return std::nullopt;
    return touch.position;
}

}  // namespace pw
