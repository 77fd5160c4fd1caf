// Pointer routing of the UI, one per runtime (a module, made when the first canvas wakes).
//
// Draw order: root canvases by sorting order, then creation order; inside a canvas depth first
// in hierarchy order, so later siblings lie on top of earlier ones and children on top of their
// parent. A tap reaches the topmost graphic under the point that is a raycast target, enabled on
// an active object, not under a canvas group whose effective alpha is 0 or that does not block
// raycasts, and (inside a scroll view) within the viewport. From the hit object upwards, the first
// object with a Button, Toggle or TapHandler receives the tap; a non-interactable button or
// toggle uses it up without acting.
//
// Input sends the first touch here (in the frame's input step, right after sampling). A finger
// that comes down on a receiver presses it (a button draws pressed: darker and a little smaller);
// the receiver acts when the finger lifts while still over it, as phone buttons do, so a finger
// that slides off cancels, and one that scrolls a list presses nothing. Tap and Click are a
// whole tap at once, for headless code.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/runtime_module.h"

namespace pw {

class Button;
class Canvas;
class Graphic;
class ScrollView;

struct TapResult {
    Ref<GameObject> hit;       // the object of the topmost graphic, null when the tap hit no UI
    Ref<GameObject> receiver;  // the object that received it (button, toggle or tap handler)
    bool acted = false;        // a response ran (false for non-interactable receivers)
};

class UiSystem final : public RuntimeModule {
public:
    // Root canvases of the running scene, in draw order.
    std::vector<Canvas*> RootCanvases() const;
    // Every visible graphic, back to front (what the renderer draws).
    std::vector<Graphic*> DrawList() const;
    // The topmost graphic under the point that can be hit, or null.
    Graphic* Raycast(Vec2 screenPoint) const;

    // A tap at a screen point, routed as described above.
    TapResult Tap(Vec2 screenPoint);
    // Taps the centre of the button, as a player would: true when the tap reached this button and
    // its responses ran (false when it is not interactable or something lies on top of it).
    bool Click(const Button& button);

    // The pointer (first touch), from input: down taps; a drag that began inside a scroll view
    // scrolls it until the pointer is released.
    void PointerDown(Vec2 screenPoint);
    void PointerMove(Vec2 screenPoint);
    void PointerUp(Vec2 screenPoint);

    // The receiver a finger holds down now, or null.
    GameObject* pressed() const { return pressed_.get(); }
    // The receiver a tap at the point would reach, or null.
    GameObject* ReceiverAt(Vec2 screenPoint) const;

    // Called by canvases as they are enabled and disabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    void SceneUnloading() override {
        dragging_ = nullptr;
        pressed_ = nullptr;
    }

private:
    // Canvas units a finger may travel over a list before the press turns into a scroll.
    static constexpr float kDragSlop = 24.0f;
    void Release();

    // Enabled canvases in the order a search of the scene meets them: by object, then by
    // component, both in creation order.
    std::vector<Ref<Canvas>> canvases_;
    Ref<ScrollView> dragging_;
    Ref<GameObject> pressed_;
    Vec3 pressedScale_{1.0f};
    bool scaled_ = false;
    Vec2 lastPointer_{0.0f};
    Vec2 downPointer_{0.0f};
};

}  // namespace pw
