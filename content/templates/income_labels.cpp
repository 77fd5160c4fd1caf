/*
 * Registers two coin label templates through one builder, which takes the font size and the coin's
 * distance.
 */
#include "content/templates/income_labels.h"

#include "engine/ui/image.h"
#include "engine/ui/world_text.h"

namespace pw::content {

namespace {

void BuildLabel(GameObject& root, float fontSize, float iconOffset) {
    WorldText& text = root.AddComponent<WorldText>("+0");
    text.fontSize = fontSize;
    // Alpha starts at 0, so the text is invisible until something raises it.
    text.set_color(Vec4(1.0f, 0.86f, 0.2f, 0.0f));
    GameObject& icon = GameObject::Create("Icon", &root.transform());
    icon.transform().SetLocalPosition(Vec3(-iconOffset, 0.0f, 0.0f));
    icon.AddComponent<Image>("Coin");
}

}  // namespace

void RegisterIncomeLabels(Runtime& runtime) {
    // Both labels set the coin 0.8 font sizes left: 0.4 / 0.5 and 0.8 / 1.0.
    runtime.RegisterTemplate(kIncomePopLabel, [](GameObject& root) { BuildLabel(root, 0.5f, 0.4f); });
    runtime.RegisterTemplate(kIncomeBoxLabel, [](GameObject& root) { BuildLabel(root, 1.0f, 0.8f); });
}

}  // namespace pw::content
