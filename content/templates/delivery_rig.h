// The delivery rig: the slides that come with each level, and the sweeper, the box and the swipe
// manager that the game scene holds.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/camera.h"
#include "game/delivery/popcorn_swiper_manager.h"
#include "game/foundation/game_assets.h"

namespace pw::delivery {

// The slides under the plate's front edge, lowered, tagged "Slide" for the swipe manager.
GameObject& BuildSlides(Transform& level, const Vec4& colour);

// The sweeper with its waypoints, the slides' height markers, the box with its intake and star
// burst at its rest position, the volume that empties the carried-off box, and the swipe manager
// listening to onSwiperNeeded.
PopcornSwiperManager& AddDeliveryRig(GameAssets& game, Camera& camera);

}  // namespace pw::delivery
