/*
 * Builds two hidden question panels as object trees. AddPanel lays the base they share, a canvas,
 * a dimmed screen and a window, and each public function then fills its window from fixed
 * measures. Taps flow from the controls into methods of the module passed in, OVGDPR or
 * OVPlatformATT. In return the module receives a reference to its panel, which nothing here
 * switches on.
 */
#include "content/templates/consent_panels.h"

#include "content/templates/canvas_orders.h"
#include "content/templates/ui_builders.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/toggle.h"
#include "game/economy/upgrade_manager.h"
#include "sdk/consent/ov_gdpr.h"
#include "sdk/consent/ov_platform_att.h"

namespace pw::content {

namespace {

// Canvas units of the 1080 x 1920 reference.
constexpr Vec2 kConsentWindow{940.0f, 1220.0f};
constexpr Vec2 kPromptWindow{900.0f, 560.0f};
constexpr Vec2 kPromptButton{390.0f, 140.0f};
constexpr float kPromptCaption = 34.0f;  // both answers alike: neither is pressed on the player
constexpr Vec4 kDimColor{0.0f, 0.0f, 0.0f, 0.7f};
constexpr Vec4 kWindowColor{0.97f, 0.97f, 0.95f, 1.0f};
constexpr Vec4 kInkColor{0.12f, 0.12f, 0.16f, 1.0f};
constexpr Vec4 kBoxColor{0.82f, 0.84f, 0.88f, 1.0f};
constexpr Vec4 kCheckColor{0.2f, 0.62f, 0.35f, 1.0f};
constexpr Vec4 kAcceptColor{0.2f, 0.55f, 0.9f, 1.0f};
constexpr Vec4 kQuietColor{0.6f, 0.62f, 0.66f, 1.0f};
constexpr Vec4 kLinkColor{0.2f, 0.6f, 0.95f, 1.0f};

// A canvas over everything, with a dimmed, tap-catching screen and a window in its middle; the
// panel (returned) starts hidden.
GameObject& AddPanel(GameObject& module, const char* name, Vec2 windowSize, GameObject*& window) {
    // The canvas stays active under the module. Hiding is done one level down, on the panel, which
    // takes the dimmed screen and the window with it.
    GameObject& canvas = GameObject::Create(std::string(name) + " Canvas", &module.transform());
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>().sortingOrder = kConsentPanelsOrder;
    GameObject& panel = GameObject::Create(name, &canvas.transform());
    panel.AddComponent<RectTransform>().Stretch();
    AddPicture(panel, "", kDimColor, true);
    window = &GameObject::Create("Window", &panel.transform());
    AddRect(*window, Vec2(0.5f, 0.5f), Vec2(0.0f, 0.0f), windowSize);
    AddPicture(*window, "button", kWindowColor, true);
    panel.SetActive(false);
    return panel;
}

void AddText(Transform& parent, const char* name, std::string text, Vec2 anchor, Vec2 position, Vec2 size,
             float fontSize, TextAlignH align = TextAlignH::Center) {
    GameObject& label = GameObject::Create(name, &parent);
    AddRect(label, anchor, position, size);
    Text& t = AddLabel(label, std::move(text), fontSize, kInkColor, align);
    // Wrapping keeps long sentences inside the width of size. The height stays as the caller gave
    // it, so longer wording needs a taller rectangle.
    t.wrap = true;
}

Toggle& AddToggleRow(Transform& window, int row, const char* caption) {
    // Rows are 140 tall at a pitch of 170, which leaves 30 between them: rows 0, 1 and 2 sit at
    // 150, -20 and -190 from the window's middle. A fourth row would land at -360, over the policy
    // link.
    const float y = 150.0f - 170.0f * static_cast<float>(row);
    GameObject& object = GameObject::Create("Toggle " + std::to_string(row + 1), &window);
    AddRect(object, Vec2(0.5f, 0.5f), Vec2(0.0f, y), Vec2(kConsentWindow.x - 80.0f, 140.0f));
    GameObject& box = GameObject::Create("Box", &object.transform());
    AddRect(box, Vec2(0.0f, 0.5f), Vec2(60.0f, 0.0f), Vec2(96.0f, 96.0f));
    AddPicture(box, "button", kBoxColor, true);
    // The whole row answers the finger, not just the box.
    GameObject& hit = GameObject::Create("Hit Area", &box.transform());
    // The box's left edge is 12 units in from the row's.
    AddRect(hit, Vec2(0.0f, 0.5f), Vec2((kConsentWindow.x - 80.0f) * 0.5f - 12.0f, 0.0f), Vec2(kConsentWindow.x - 80.0f, 140.0f));
    // Fully transparent, yet it takes taps. It hangs under the box because the Toggle sits there;
    // the offset of 430 - 12 = 418 from the box's left edge brings its centre back to the row's
    // centre.
    AddPicture(hit, "", Vec4(0.0f), true);
    GameObject& check = GameObject::Create("Check", &box.transform());
    AddRect(check, Vec2(0.5f, 0.5f), Vec2(0.0f, 0.0f), Vec2(60.0f, 60.0f));
    Image& mark = AddPicture(check, "circle", kCheckColor);
    Toggle& toggle = box.AddComponent<Toggle>();
    toggle.graphic = &mark;
    AddText(object.transform(), "Caption", caption, Vec2(0.0f, 0.5f), Vec2(470.0f, 0.0f), Vec2(700.0f, 140.0f),
            38.0f, TextAlignH::Left);
    return toggle;
}

}  // namespace

// Fills the window and sets three fields of gdpr: the policy address, the panel and the ACCEPT
// button. A second call would build another panel and point the fields at that one.
GameObject& AddConsentPanel(GameObject& module, OVGDPR& gdpr) {
    GameObject* window = nullptr;
    GameObject& panel = AddPanel(module, "Consent Panel", kConsentWindow, window);
    Transform& w = window->transform();
    AddText(w, "Heading", "YOUR PRIVACY", Vec2(0.5f, 1.0f), Vec2(0.0f, -100.0f), Vec2(kConsentWindow.x, 100.0f), 68.0f);
    AddText(w, "Body", "We and our partners use data from your device to show you adverts and to keep the game free. "
                       "Please confirm each point to go on.",
            Vec2(0.5f, 1.0f), Vec2(0.0f, -260.0f), Vec2(kConsentWindow.x - 100.0f, 180.0f), 36.0f);
    for (int i = 0; i < 3; ++i) {
        Toggle& toggle = AddToggleRow(w, i, kConsentToggleTexts[i]);
        // The three rows share one listener, and nothing bound here tells it which of them
        // changed.
        toggle.onValueChanged.Add(Ref<OVGDPR>(gdpr), &OVGDPR::CheckToggle, "OVGDPR.CheckToggle");
    }
    // The second toggle asks for the policy to be read: the link opens the page the game's own
    // privacy button opens.
    Button& policy = AddCaptionedButton(w, "Privacy Policy Link", Vec2(0.5f, 0.0f), Vec2(0.0f, 280.0f), Vec2(520.0f, 72.0f),
                                        "READ THE PRIVACY POLICY", 32.0f, kLinkColor);
    // ACCEPT reaches up to 200 from the window's bottom and the last toggle row starts at 350.
    // Centred on the link at 280, a touch area can be 140 tall at most before it runs into that
    // row.
    AddHitArea(policy.gameObject(), Vec2(560.0f, kMinTouchTarget));  // between the last toggle and ACCEPT
    policy.onClick.AddNoArgs(Ref<OVGDPR>(gdpr), &OVGDPR::PolicyLink, "OVGDPR.PolicyLink");
    gdpr.privacyPolicyUrl = std::string(UpgradeManager::kStudioSite) + UpgradeManager::kPrivacyPolicyPath;
    Button& accept = AddCaptionedButton(w, "Accept Button", Vec2(0.5f, 0.0f), Vec2(0.0f, 130.0f), Vec2(520.0f, 140.0f), "ACCEPT",
                                         48.0f, kAcceptColor);
    gdpr.GPDR = Ref<GameObject>(panel);
    gdpr.PlayButton = Ref<Button>(accept);
    return panel;
}

GameObject& AddTrackingPromptPanel(GameObject& module, OVPlatformATT& att) {
    GameObject* window = nullptr;
    GameObject& panel = AddPanel(module, "Tracking Prompt", kPromptWindow, window);
    Transform& w = window->transform();
    AddText(w, "Question", "Allow Popworks to use your activity in other apps and websites to choose its adverts?",
            Vec2(0.5f, 1.0f), Vec2(0.0f, -120.0f), Vec2(kPromptWindow.x - 80.0f, 160.0f), 42.0f);
    AddText(w, "Explanation", "Your data will only be used to deliver personalized ads to you.", Vec2(0.5f, 1.0f),
            Vec2(0.0f, -265.0f), Vec2(kPromptWindow.x - 80.0f, 90.0f), 34.0f);
    // Half a button plus half the gap: 195 + 15 = 210 either side of the middle leaves 30 between
    // the answers and 45 to each edge of the window.
    const float step = kPromptButton.x * 0.5f + 15.0f;
    Button& deny = AddCaptionedButton(w, "Deny Button", Vec2(0.5f, 0.0f), Vec2(-step, 110.0f), kPromptButton,
                                      "ASK NOT TO TRACK", kPromptCaption, kQuietColor);
    Button& allow = AddCaptionedButton(w, "Allow Button", Vec2(0.5f, 0.0f), Vec2(step, 110.0f), kPromptButton, "ALLOW",
                                       kPromptCaption, kAcceptColor);
    deny.onClick.AddNoArgs(Ref<OVPlatformATT>(att), &OVPlatformATT::Deny, "OVPlatformATT.Deny");
    allow.onClick.AddNoArgs(Ref<OVPlatformATT>(att), &OVPlatformATT::Allow, "OVPlatformATT.Allow");
    // The module gets the panel, not its canvas, because the panel is the object that was switched
    // off and must be switched on to ask.
    att.ATTPanel = Ref<GameObject>(panel);
    return panel;
}

}  // namespace pw::content
