// The prototype's own tags and the names of the scene objects its components look up. The game's
// tags ("Popcorn") come from game/foundation/scene_ids.h.
#pragma once

namespace pw::prototype {

namespace tag {
inline constexpr const char* kDest = "Dest";  // bodies that remove the pieces that hit them
}  // namespace tag

namespace name {
inline constexpr const char* kSlide = "Slide";
inline constexpr const char* kMainCamera = "Main Camera";
inline constexpr const char* kManagers = "Managers";
inline constexpr const char* kPackage = "Package";  // the box in the scene, and its template's root
}  // namespace name

}  // namespace pw::prototype
