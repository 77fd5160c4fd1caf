#include "content/scenes/game_camera.h"

#include "engine/ui/camera.h"
#include "game/delivery/popcorn_swiper_manager.h"

namespace pw::content {

namespace {
// The swipe pulls the camera back from this view to show the box and returns it here.
const Vec3 kPosition = PopcornSwiperManager::kCameraNormalView;
const Vec3 kEulerDegrees{32.0f, 0.0f, 0.0f};  // pitched down at the plate
constexpr float kFieldOfView = 56.0f;  // vertical, on the 9:16 phone the machine is framed for
// A taller phone keeps the 9:16 width in view: the machine spans the screen's width on every phone,
// and the extra height above and below it is where the panels sit.
constexpr float kFramedAspect = 9.0f / 16.0f;
// A warm kitchen-wall colour: the steel, the corn and the coloured dispensers all read against it.
const Vec4 kBackground{0.98f, 0.83f, 0.60f, 1.0f};
}  // namespace

GameObject& AddGameCamera() {
    GameObject& go = GameObject::Create("Main Camera");
    go.transform().SetPosition(kPosition);
    go.transform().SetLocalEulerAngles(kEulerDegrees);
    Camera& camera = go.AddComponent<Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.framedAspect = kFramedAspect;
    camera.backgroundColor = kBackground;
    return go;
}

}  // namespace pw::content
