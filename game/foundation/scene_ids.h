// The scene's tags and physics layers, and the build indices of the scenes: the names the scene
// set-up gives its objects and the game code compares against. Everything that sets or tests a
// tag or a layer, or loads a scene, uses these, so each is spelled once.
#pragma once

namespace pw::scene {

namespace build {
inline constexpr int kOpening = 0;    // shown at launch; hands over to the game
inline constexpr int kGame = 1;       // the game scene, loaded again for every level
inline constexpr int kPrototype = 2;  // the earlier packaging line, reached from the command line only
}  // namespace build

namespace tag {
inline constexpr const char* kPlane = "Plane";          // the hot plate's heat volume
inline constexpr const char* kPopcorn = "Popcorn";      // kernels and popped corn still on the plate
inline constexpr const char* kPopcornx = "Popcornx";    // popped corn bound for the box
inline constexpr const char* kRingMove = "Ring Move";   // the rings running down the tracks
inline constexpr const char* kDestroyRing = "DestroyRing";  // bodies that remove the rings
inline constexpr const char* kSlide = "Slide";          // the slides of the swipe
}  // namespace tag

namespace layer {
inline constexpr int kDefault = 0;     // kernels and the plate
inline constexpr int kPopped = 6;      // popped corn
inline constexpr int kRing = 8;        // rings and the bodies that remove them
inline constexpr int kBigCorn = 9;     // big corns: their pieces burst out of them unhindered
inline constexpr int kOpenBorder = 11; // borders that let popped corn pass
inline constexpr int kMachine = 12;    // the plate's walls, the borders that hold the corn, the rod
inline constexpr int kHeatZone = 13;   // the volume over the plate that heats what it touches
inline constexpr int kBorderHold = kMachine;
inline constexpr int kBorderPass = kOpenBorder;
}  // namespace layer

}  // namespace pw::scene
