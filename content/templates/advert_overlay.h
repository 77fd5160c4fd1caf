// The overlay that shows a player in the window what the stand-in network plays (the component
// is game/ads/advert_overlay.h): its canvas, above every other, hidden until an advert plays.
#pragma once

#include "game/ads/advert_overlay.h"
#include "sdk/services/ad_network.h"

namespace pw::content {

void BuildAdvertOverlay(services::AdNetwork& network);

}  // namespace pw::content
