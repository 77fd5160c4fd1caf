// Which full-screen canvas lies over which, in one place: the fades and questions that cover the
// whole screen, lowest first. The game's own panels (offers, calendar, upgrades, win panel, the
// privacy panel) sort among themselves below all of these.
#pragma once

namespace pw::content {

// The opening image fading out over the game scene at every load.
inline constexpr int kOpeningOverlayOrder = 100;
// The consent questions (tracking prompt, GDPR panel): above every fade, so a question is never
// hidden while it takes taps.
inline constexpr int kConsentPanelsOrder = 200;
// The log console, over everything the game shows, the consent questions included.
inline constexpr int kDebugConsoleOrder = 300;
// The stand-in network's adverts and banner: what a real network draws over the app.
inline constexpr int kAdvertOverlayOrder = 1000;
// The prompt to turn a landscape screen upright: nothing under it is usable sideways.
inline constexpr int kRotatePromptOrder = 2000;

}  // namespace pw::content
