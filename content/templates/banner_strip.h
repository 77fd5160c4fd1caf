// The banner advert's strip along the bottom of the screen, in canvas units of the 1080 x 1920
// reference: the advert overlay draws the banner there, and the game's bottom row of buttons
// sits above it, so a banner never covers a control the player needs.
#pragma once

namespace pw::content {

inline constexpr float kBannerStripWidth = 1080.0f;
inline constexpr float kBannerStripHeight = 150.0f;  // a phone banner's 50 CSS pixels on a 360-pixel-wide phone

}  // namespace pw::content
