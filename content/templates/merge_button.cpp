/*
 * Builds a chain of nested objects, from canvas through safe area and floor layer to the button
 * and its caption, then ties a tap on the button to two calls on the mover.
 */
#include "content/templates/merge_button.h"

#include "content/templates/banner_strip.h"
#include "content/templates/ui_builders.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/delivery/swipe_clear_floor.h"
#include "engine/ui/image.h"
#include "game/production/x_dispenser_move_controller.h"

namespace pw::content {

namespace {
// In the safe area, on the floor between the plate and the upgrade row (150 tall, 12 over the
// banner), beside the lower offer; it fades out while a swipe brings the box in.
constexpr Vec2 kButtonSize{360.0f, 140.0f};
// Measured up from the bottom centre of the safe area: 12 + 150 + 20 puts the button's lower edge
// 182 units over the banner strip, and half its height, 70, puts its centre at 252.
constexpr Vec2 kButtonPosition{0.0f, kBannerStripHeight + 12.0f + 150.0f + 20.0f + kButtonSize.y * 0.5f};
constexpr Vec4 kButtonColor{0.58f, 0.33f, 0.86f, 1.0f};
}  // namespace

GameObject& AddMergeButton(Transform& parent, XDispenserMoveController& mover) {
    GameObject& canvas = GameObject::Create("Merge Canvas", &parent);
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    Transform& safe = AddSafeArea(canvas.transform());
    GameObject& floor = GameObject::Create("Merge Floor", &safe);
    floor.AddComponent<RectTransform>().Stretch();
    // The fading group sits on the floor layer, not on the button, so a swipe's fade and the
    // showing or hiding of the returned button act on different objects.
    floor.AddComponent<SwipeClearFloor>().group = Ref<CanvasGroup>(floor.AddComponent<CanvasGroup>());

    GameObject& button = GameObject::Create("Merge Button", &floor.transform());
    AddRect(button, Vec2(0.5f, 0.0f), kButtonPosition, kButtonSize);
    Image& image = button.AddComponent<Image>("button");
    image.set_color(kButtonColor);
    Button& press = button.AddComponent<Button>();
    press.targetGraphic = &image;
    const Ref<XDispenserMoveController> target(mover);
    // One tap drives both listeners; the header promises click before InsDispenser, so keep them
    // added in this order.
    press.onClick.AddNoArgs(target, &XDispenserMoveController::click, "XDispenserMoveController.click");
    press.onClick.AddNoArgs(target, &XDispenserMoveController::InsDispenser, "XDispenserMoveController.InsDispenser");

    GameObject& caption = GameObject::Create("Caption", &button.transform());
    caption.AddComponent<RectTransform>().Stretch();
    AddLabel(caption, "MERGE", 56.0f, Vec4(1.0f));
    return button;
}

}  // namespace pw::content
