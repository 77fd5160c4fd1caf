#include "content/templates/rotate_prompt.h"

#include "content/templates/canvas_orders.h"
#include "content/templates/ui_builders.h"
#include "engine/ui/canvas.h"
#include "game/foundation/portrait_prompt.h"

namespace pw::content {

namespace {
constexpr Vec4 kSheetColor{0.12f, 0.07f, 0.04f, 1.0f};
constexpr Vec4 kPhoneColor{1.0f, 0.97f, 0.88f, 1.0f};
constexpr Vec4 kScreenColor{0.98f, 0.72f, 0.25f, 1.0f};
constexpr Vec4 kInkColor{1.0f, 0.97f, 0.88f, 1.0f};
}  // namespace

void AddRotatePrompt() {
    GameObject& root = GameObject::Create("Rotate Prompt Canvas");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kRotatePromptOrder;
    canvas.matchWidthOrHeight = 1.0f;  // sized by the screen's height, which is the short side here

    GameObject& prompt = GameObject::Create("Rotate Prompt", &root.transform());
    prompt.AddComponent<RectTransform>().Stretch();
    AddPicture(prompt, "", kSheetColor, true);  // takes every tap meant for the game

    // A phone outline tipped part way from lying to standing, with its screen lit.
    GameObject& phone = GameObject::Create("Phone", &prompt.transform());
    AddRect(phone, Vec2(0.5f), Vec2(0.0f, 260.0f), Vec2(330.0f, 600.0f));
    phone.transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, -30.0f));
    AddPicture(phone, "button", kPhoneColor);
    GameObject& screen = GameObject::Create("Screen", &phone.transform());
    AddRect(screen, Vec2(0.5f), Vec2(0.0f, 10.0f), Vec2(270.0f, 500.0f));
    AddPicture(screen, "button", kScreenColor);

    GameObject& line = GameObject::Create("Message", &prompt.transform());
    AddRect(line, Vec2(0.5f), Vec2(0.0f, -250.0f), Vec2(1600.0f, 140.0f));
    AddLabel(line, "Turn your phone upright to play", 96.0f, kInkColor);

    root.AddComponent<PortraitPrompt>().prompt = Ref<GameObject>(prompt);
}

}  // namespace pw::content
