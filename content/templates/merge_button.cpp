#include "content/templates/merge_button.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/production/x_dispenser_move_controller.h"

namespace pw::content {

namespace {
constexpr Vec2 kButtonSize{380.0f, 150.0f};
constexpr Vec2 kButtonPosition{0.0f, 300.0f};  // under the plate
constexpr Vec4 kButtonColor{0.58f, 0.33f, 0.86f, 1.0f};
}  // namespace

GameObject& AddMergeButton(Transform& parent, XDispenserMoveController& mover) {
    GameObject& canvas = GameObject::Create("Merge Canvas", &parent);
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();

    GameObject& button = GameObject::Create("Merge Button", &canvas.transform());
    RectTransform& rect = button.AddComponent<RectTransform>();
    rect.set_anchorMin(Vec2(0.5f, 0.0f));
    rect.set_anchorMax(Vec2(0.5f, 0.0f));
    rect.set_anchoredPosition(kButtonPosition);
    rect.set_sizeDelta(kButtonSize);
    Image& image = button.AddComponent<Image>("button");
    image.set_color(kButtonColor);
    Button& press = button.AddComponent<Button>();
    press.targetGraphic = &image;
    const Ref<XDispenserMoveController> target(mover);
    press.onClick.AddNoArgs(target, &XDispenserMoveController::click, "XDispenserMoveController.click");
    press.onClick.AddNoArgs(target, &XDispenserMoveController::InsDispenser, "XDispenserMoveController.InsDispenser");

    GameObject& caption = GameObject::Create("Caption", &button.transform());
    RectTransform& captionRect = caption.AddComponent<RectTransform>();
    captionRect.Stretch();
    Text& text = caption.AddComponent<Text>("MERGE");
    text.fontSize = 60.0f;
    text.alignH = TextAlignH::Center;
    text.alignV = TextAlignV::Middle;
    text.set_color(Vec4(1.0f));
    text.raycastTarget = false;
    return button;
}

}  // namespace pw::content
