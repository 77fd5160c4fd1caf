/*
 * Removal and fade start together on separate clocks: the default 0.5 s wait plus the 0.35 s fade
 * ends at 0.85 s, before the removal at 1 s, so a longer wait could cut the fade short.
 */
#include "game/ads/opening_out.h"

#include "engine/core/field_writer.h"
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
    if (CanvasGroup* group = openingGroup.get()) FadeTo(*group, 0.0f, kFadeSeconds);
    else if (Image* image = openingImage.get()) FadeTo(*image, 0.0f, kFadeSeconds);
}

void OpeningOut::DescribeFields(FieldWriter& out) const {
    out.Field("openingImage", openingImage);
    out.Field("openingGroup", openingGroup);
    out.Field("wait", wait);
}

}  // namespace pw
