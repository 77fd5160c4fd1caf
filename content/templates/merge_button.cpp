/*
 * Builds the merge button on a canvas of its own under the given parent and binds a press to two
 * methods of the dispenser mover. The button is returned rather than the canvas, so a caller that
 * hides the returned object leaves the canvas itself active.
 */
#include "content/templates/merge_button.h"

#include "content/templates/banner_strip.h"
#include "content/templates/ui_builders.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/production/x_dispenser_move_controller.h"

namespace pw::content {

namespace {
constexpr Vec2 kButtonSize{380.0f, 150.0f};
// Measured from the middle of the screen's bottom edge. Adding the strip's height keeps the button
// above the banner if that height changes.
constexpr Vec2 kButtonPosition{0.0f, kBannerStripHeight + 185.0f};  // under the plate, over the upgrade row
constexpr Vec4 kButtonColor{0.58f, 0.33f, 0.86f, 1.0f};
}  // namespace

GameObject& AddMergeButton(Transform& parent, XDispenserMoveController& mover) {
    GameObject& canvas = GameObject::Create("Merge Canvas", &parent);
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();

    GameObject& button = GameObject::Create("Merge Button", &canvas.transform());
    AddRect(button, Vec2(0.5f, 0.0f), kButtonPosition, kButtonSize);
    Image& image = button.AddComponent<Image>("button");
    image.set_color(kButtonColor);
    Button& press = button.AddComponent<Button>();
    press.targetGraphic = &image;
    const Ref<XDispenserMoveController> target(mover);
    press.onClick.AddNoArgs(target, &XDispenserMoveController::click, "XDispenserMoveController.click");
    press.onClick.AddNoArgs(target, &XDispenserMoveController::InsDispenser, "XDispenserMoveController.InsDispenser");

    GameObject& caption = GameObject::Create("Caption", &button.transform());
    caption.AddComponent<RectTransform>().Stretch();
    AddLabel(caption, "MERGE", 60.0f, Vec4(1.0f));
    return button;
}

}  // namespace pw::content
