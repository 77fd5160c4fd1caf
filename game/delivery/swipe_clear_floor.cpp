#include "game/delivery/swipe_clear_floor.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/delivery/popcorn_swiper_manager.h"

namespace pw {

void SwipeClearFloor::Update() {
    CanvasGroup* g = group.get();
    if (!g) return;
    const PopcornSwiperManager* swiper = PopcornSwiperManager::instance.get();
    const bool swiping = swiper && swiper->isSlide;
    const float step = Time::unscaledDeltaTime() / kFadeSeconds;
    g->set_alpha(swiping ? std::max(0.0f, g->alpha() - step) : std::min(1.0f, g->alpha() + step));
    // Not pressable while it fades out, nor until it is back.
    g->blocksRaycasts = !swiping && g->alpha() >= 1.0f;
}

}  // namespace pw
