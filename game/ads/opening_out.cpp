#include "game/ads/opening_out.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/tween/ui_tweens.h"

namespace pw {

void OpeningOut::Start() {
    Destroy(gameObject(), kRemoveAfter);
    StartRoutine(FadeOut());
}

Routine OpeningOut::FadeOut() {
    co_await wait;
    if (Image* image = openingImage.get()) FadeTo(*image, 0.0f, kFadeSeconds);
}

}  // namespace pw
