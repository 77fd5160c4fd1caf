#include "content/scenes/game_camera.h"

#include "engine/ui/camera.h"

namespace pw::content {

namespace {
const Vec3 kPosition{0.0f, 13.6f, -8.6f};
const Vec3 kEulerDegrees{52.0f, 0.0f, 0.0f};  // pitched down at the plate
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
