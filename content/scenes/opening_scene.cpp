#include "content/scenes/opening_scene.h"

#include "content/scenes/game_content.h"
#include "content/scenes/sdk_modules.h"
#include "engine/core/runtime.h"
#include "engine/routine/routine.h"

namespace pw::content {

namespace {

// Loads the game scene once the opening has shown for its time.
class OpeningHandover final : public Component {
public:
    void Start() override { StartRoutine(Handover()); }

private:
    Routine Handover() {
        co_await wait_;
        Runtime::Current().LoadScene(kGameScene);
    }
    WaitForSeconds wait_{kOpeningSeconds};
};

}  // namespace

void BuildOpeningScene() {
    GameObject::Create("Opening").AddComponent<OpeningHandover>();
    BuildSdkModules();
}

}  // namespace pw::content
