#include "content/templates/privacy_panel.h"

#include <string>

#include "content/templates/ui_builders.h"
#include "content/templates/upgrade_panel.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/ads/hyperlinks_tmp.h"
#include "game/ads/safe_area.h"
#include "game/ads/toggles_check.h"

namespace pw::content {

namespace {

// Canvas units of the 1080 x 1920 reference.
constexpr int kSortingOrder = 20;  // over the daily calendar
constexpr Vec2 kWindowSize{960.0f, 1400.0f};
constexpr Vec4 kDimColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Vec4 kWindowColor{1.0f, 0.95f, 0.82f, 1.0f};
constexpr Vec4 kInkColor{0.25f, 0.14f, 0.05f, 1.0f};
constexpr Vec4 kLinkButtonColor{0.2f, 0.6f, 0.95f, 1.0f};
constexpr Vec4 kOkColor{0.2f, 0.7f, 0.3f, 1.0f};
constexpr Vec4 kBoxColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec4 kCheckColor{0.2f, 0.7f, 0.3f, 1.0f};
constexpr Vec4 kCloseColor{0.85f, 0.3f, 0.25f, 1.0f};

constexpr const char* kAbout =
    "Popworks keeps your progress on this\n"
    "device. Adverts and analytics keep the\n"
    "game free. You can read how in our";
// The line under the text: two links in the link colour, the words between them in ink.
constexpr const char* kPolicyLink = "<link=\"www.popworks.example/privacy-policy/\">privacy policy</link>";
constexpr const char* kTermsLink = "<link=\"www.popworks.example/terms-of-use/\">terms of use</link>.";
constexpr float kAndWidth = 110.0f;
// Indexed by toggle number, so it needs an entry for each index below
// TogglesCheck::kTogglesNeeded.
constexpr const char* kToggleCaptions[] = {
    "I have read the privacy policy",
    "I accept the terms of use",
    "I am 13 years or older",
};

using Action = void (PrivacyPanelController::*)();

// Anchored to the middle of the window's top edge, so y is negative and grows more so further
// down. The width leaves 40 units free on each side: 960 - 80 = 880.
void AddText(Transform& window, const char* name, float y, float height, const char* text, float fontSize) {
    GameObject& object = GameObject::Create(name, &window);
    AddRect(object, Vec2(0.5f, 1.0f), Vec2(0.0f, y), Vec2(kWindowSize.x - 80.0f, height));
    AddLabel(object, text, fontSize, kInkColor);
}

// A toggle: a white box with a check mark, and its caption to the right.
Toggle& AddToggle(Transform& window, int index, TogglesCheck& gate) {
    GameObject& object = GameObject::Create("Toggle " + std::to_string(index + 1), &window);
    AddRect(object, Vec2(0.0f, 1.0f), Vec2(110.0f, -730.0f - 140.0f * static_cast<float>(index)), Vec2(80.0f));
    AddPicture(object, "button", kBoxColor, true);
    // The box and its caption answer the finger together, one row each.
    GameObject& row = GameObject::Create("Hit Area", &object.transform());
    AddRect(row, Vec2(0.0f, 0.5f), Vec2(390.0f, 0.0f), Vec2(860.0f, kMinTouchTarget));
    AddPicture(row, "", Vec4(0.0f), true);
    Toggle& toggle = object.AddComponent<Toggle>();
    GameObject& check = GameObject::Create("Check", &object.transform());
    AddRect(check, Vec2(0.5f), Vec2(0.0f), Vec2(50.0f));
    toggle.graphic = &AddPicture(check, "circle", kCheckColor);
    toggle.onValueChanged.Add(Ref<TogglesCheck>(gate), &TogglesCheck::OnSwitch, "TogglesCheck.OnSwitch");

    GameObject& caption = GameObject::Create("Caption", &object.transform());
    AddRect(caption, Vec2(1.0f, 0.5f), Vec2(380.0f, 0.0f), Vec2(700.0f, 80.0f));
    AddLabel(caption, kToggleCaptions[index], 40.0f, kInkColor, TextAlignH::Left);
    return toggle;
}

void BuildWindow(Transform& window, PrivacyPanelController& controller, UpgradeManager& upgrades) {
    const Ref<PrivacyPanelController> self(controller);
    const Action flip = &PrivacyPanelController::PrivacyPanel;

    AddText(window, "Heading", -100.0f, 110.0f, "PRIVACY", 80.0f);
    AddText(window, "About", -265.0f, 150.0f, kAbout, 36.0f);

    // Each link is a label of its own that opens the studio's page under the finger (see
    // HyperlinksTMP), finger-tall; the " and " between them is plain ink and takes no taps.
    GameObject& links = GameObject::Create("Links", &window);
    AddRect(links, Vec2(0.5f, 1.0f), Vec2(0.0f, -395.0f), Vec2(kWindowSize.x - 80.0f, kMinTouchTarget));
    const float side = (kWindowSize.x - 80.0f - kAndWidth) * 0.5f;
    struct Part {
        const char* name;
        const char* text;
        float x;
        TextAlignH align;
        bool link;
    } parts[] = {
        {"Policy Link", kPolicyLink, -(kAndWidth + side) * 0.5f, TextAlignH::Right, true},
        {"And", "and", 0.0f, TextAlignH::Center, false},
        {"Terms Link", kTermsLink, (kAndWidth + side) * 0.5f, TextAlignH::Left, true},
    };
    for (const Part& part : parts) {
        GameObject& label = GameObject::Create(part.name, &links.transform());
        AddRect(label, Vec2(0.5f), Vec2(part.x, 0.0f), Vec2(part.link ? side : kAndWidth, kMinTouchTarget));
        Text& text = AddLabel(label, part.text, 36.0f, part.link ? kLinkButtonColor : kInkColor, part.align);
        if (!part.link) continue;
        text.raycastTarget = true;  // the label itself takes the taps on its link
        label.AddComponent<HyperlinksTMP>().textMessage = Ref<Text>(text);
    }

    Button& policy = AddCaptionedButton(window, "Privacy Policy Button", Vec2(0.5f, 1.0f), Vec2(0.0f, -560.0f),
                                        Vec2(520.0f, 140.0f), "PRIVACY POLICY", 44.0f, kLinkButtonColor);
    policy.onClick.AddNoArgs(Ref<UpgradeManager>(upgrades), &UpgradeManager::PolicyLink, "UpgradeManager.PolicyLink");

    Button& ok = AddCaptionedButton(window, "OK Button", Vec2(0.5f, 0.0f), Vec2(0.0f, 130.0f), Vec2(420.0f, 140.0f),
                                    "OK", 60.0f, kOkColor);
    ok.onClick.AddNoArgs(self, flip, "PrivacyPanelController.PrivacyPanel");
    TogglesCheck& gate = ok.gameObject().AddComponent<TogglesCheck>();
    for (int i = 0; i < TogglesCheck::kTogglesNeeded; ++i) AddToggle(window, i, gate);

    Button& close = AddCaptionedButton(window, "Close Button", Vec2(1.0f, 1.0f), Vec2(-80.0f, -80.0f), Vec2(96.0f),
                                       "X", 50.0f, kCloseColor);
    AddHitArea(close.gameObject(), Vec2(kMinTouchTarget + 8.0f));
    close.onClick.AddNoArgs(self, flip, "PrivacyPanelController.PrivacyPanel");
}

Button& AddOpenButton(Transform& canvas) {
    // The top-left corner of the safe area; a small pill with a finger-sized tap area round it.
    GameObject& link = GameObject::Create(kPrivacyButtonName, &canvas);
    AddRect(link, Vec2(0.0f, 1.0f), Vec2(130.0f, -16.0f - kMinTouchTarget * 0.5f), Vec2(200.0f, 64.0f));
    // A pale pill behind the caption: the levels' backdrops range from pale to dark.
    Image& pill = AddPicture(link, "pill", Vec4(1.0f, 0.97f, 0.88f, 0.8f), true);
    AddHitArea(link, Vec2(230.0f, kMinTouchTarget));
    Button& press = link.AddComponent<Button>();
    press.targetGraphic = &pill;
    GameObject& caption = GameObject::Create("Caption", &link.transform());
    caption.AddComponent<RectTransform>().Stretch();
    AddLabel(caption, "Privacy", 30.0f, Vec4(kInkColor.x, kInkColor.y, kInkColor.z, 0.7f));
    return press;
}

}  // namespace

PrivacyPanelController& AddPrivacyPanel(UpgradeManager& upgrades) {
    GameObject& root = GameObject::Create("Privacy");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    PrivacyPanelController& controller = root.AddComponent<PrivacyPanelController>();

    GameObject& panel = GameObject::Create(kPrivacyPanelName, &root.transform());
    panel.AddComponent<RectTransform>().Stretch();
    // The dimmed screen catches the taps meant for the game while the panel is open.
    AddPicture(panel, "", kDimColor, true);
    // The window is laid out inside the part of the screen no notch covers.
    GameObject& safe = GameObject::Create("Safe Area", &panel.transform());
    safe.AddComponent<RectTransform>().Stretch();
    safe.AddComponent<SafeArea>();
    GameObject& window = GameObject::Create("Window", &safe.transform());
    AddRect(window, Vec2(0.5f), Vec2(0.0f), kWindowSize);
    AddPicture(window, "button", kWindowColor, true);
    BuildWindow(window.transform(), controller, upgrades);

    Button& open = AddOpenButton(UpgradePanelHud(upgrades));
    open.onClick.AddNoArgs(Ref<PrivacyPanelController>(controller), &PrivacyPanelController::PrivacyPanel,
                           "PrivacyPanelController.PrivacyPanel");
    controller.panel = Ref<GameObject>(panel);
    controller.button = Ref<GameObject>(open.gameObject());
    panel.SetActive(false);
    return controller;
}

}  // namespace pw::content
