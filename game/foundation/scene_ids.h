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
inline constexpr int kDefault = 0;     // kernels, the plate, and borders that hold the corn
inline constexpr int kPopped = 6;      // popped corn
inline constexpr int kRing = 8;        // rings and the bodies that remove them
inline constexpr int kBigCorn = 9;     // big corns: their pieces burst out of them unhindered
inline constexpr int kOpenBorder = 11; // borders that let popped corn pass
// The machine's solid parts that hold, push or carry the corn, but for the two borders the game
// manager switches: the plate's back wall, the rod, the sweeper, the slides and the box.
inline constexpr int kMachine = 12;
// Trigger volumes that act on corn alone: the heat zone, the plate's edge, the slide's and the
// box's volumes, the box's dump and the tracks' volumes. They do not meet the machine's parts or
// one another, which stand in or pass through them without anything to do there.
inline constexpr int kCornSensor = 13;
inline constexpr int kBorderHold = kDefault;
inline constexpr int kBorderPass = kOpenBorder;
}  // namespace layer

}  // namespace pw::scene
