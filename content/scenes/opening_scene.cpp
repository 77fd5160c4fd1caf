/*
 * Builds the launch scene in a single pass: a canvas with the opening picture, the handover
 * object, then the sdk, attribution and advert modules, and finally the rotate prompt. The steps
 * pass nothing to one another, so no builder here depends on another's result.
 */
#include "content/scenes/opening_scene.h"

#include "content/scenes/ad_modules.h"
#include "content/scenes/attribution_modules.h"
#include "content/scenes/sdk_modules.h"
#include "content/templates/opening_picture.h"
#include "content/templates/rotate_prompt.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/opening_in.h"

namespace pw::content {

namespace {

void AddTitleCard() {
    GameObject& root = GameObject::Create("Opening Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    AddOpeningPicture(root.transform());
}

void AddHandover() { GameObject::Create("Opening").AddComponent<OpeningIn>(); }

}  // namespace

void BuildOpeningScene() {
    AddTitleCard();
    AddHandover();
    BuildSdkModules();
    BuildAttributionModules();
    BuildAdModules();
    AddRotatePrompt();
}

}  // namespace pw::content
