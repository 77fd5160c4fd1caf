#include "content/scenes/game_camera.h"

#include "engine/ui/camera.h"
#include "game/delivery/popcorn_swiper_manager.h"

namespace pw::content {

namespace {
// The swipe pulls the camera back from this view to show the box and returns it here.
const Vec3 kPosition = PopcornSwiperManager::kCameraNormalView;
const Vec3 kEulerDegrees{32.0f, 0.0f, 0.0f};  // pitched down at the plate
constexpr float kFieldOfView = 56.0f;
// A warm kitchen-wall colour: the steel, the corn and the coloured dispensers all read against it.
const Vec4 kBackground{0.98f, 0.83f, 0.60f, 1.0f};
}  // namespace

GameObject& AddGameCamera() {
    GameObject& go = GameObject::Create("Main Camera");
    go.transform().SetPosition(kPosition);
    go.transform().SetLocalEulerAngles(kEulerDegrees);
    Camera& camera = go.AddComponent<Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.backgroundColor = kBackground;
    return go;
}

}  // namespace pw::content
