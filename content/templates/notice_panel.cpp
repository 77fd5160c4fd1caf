#include "content/templates/notice_panel.h"

#include <string>

#include "content/templates/ui_builders.h"
#include "content/templates/upgrade_panel.h"
#include "engine/ui/canvas.h"
#include "game/foundation/notice.h"
#include "game/foundation/save_trouble_line.h"

namespace pw::content {

namespace {
constexpr int kSortingOrder = 30;  // over the win panel and the calendar, under the consent questions
constexpr Vec2 kPillSize{620.0f, 120.0f};
constexpr Vec4 kPillColor{0.12f, 0.07f, 0.04f, 0.88f};
constexpr Vec4 kInkColor{1.0f, 0.97f, 0.88f, 1.0f};
// The save trouble strip lies over the money card's lower line (the income a pop brings), the one
// place of the top band that nothing of the machine reaches on any screen, the swipe's pulled-back
// camera included; the balance above it stays in view. It is a little wider than the card, and
// clear of the privacy button's tap area on its left (which ends 245 units from the edge).
constexpr Vec2 kTroubleSize{570.0f, 64.0f};
constexpr Vec2 kTroublePosition{0.0f, -(kMoneyCardTop + kMoneyCardSize.y - kMoneyCardLowerLineY)};
constexpr Vec4 kTroubleColor{0.72f, 0.09f, 0.07f, 1.0f};
constexpr float kTroubleFontSize = 40.0f;
// The smallest the line is drawn: a reason longer than the strip holds at this size is left out.
constexpr float kTroubleLeastFontSize = 28.0f;
constexpr float kTroubleTextInset = 20.0f;

// Under `parent` (the canvas), hidden until the line has something to say.
void AddSaveTroubleLine(Transform& parent) {
    Transform& safe = AddSafeArea(parent);
    SaveTroubleLine& line = safe.gameObject().AddComponent<SaveTroubleLine>();
    GameObject& strip = GameObject::Create(kSaveTroubleName, &safe);
    AddRect(strip, Vec2(0.5f, 1.0f), kTroublePosition, kTroubleSize);
    AddPicture(strip, "pill", kTroubleColor);
    GameObject& text = GameObject::Create(std::string(kSaveTroubleName) + " Text", &strip.transform());
    RectTransform& inset = text.AddComponent<RectTransform>();
    inset.Stretch();
    inset.set_sizeDelta(Vec2(-kTroubleTextInset, 0.0f));
    Text& label = AddLabel(text, "", kTroubleFontSize, kInkColor);
    label.shrinkToFit = true;
    line.label = Ref<Text>(label);
    line.mostChars = static_cast<int>((kTroubleSize.x - kTroubleTextInset) / (Text::kWidestAdvance * kTroubleLeastFontSize));
    line.panel = Ref<GameObject>(strip);
    strip.SetActive(false);
}
}  // namespace

void AddNoticePanel() {
    GameObject& root = GameObject::Create("Notice Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    Notice& notice = root.AddComponent<Notice>();

    // Above the middle, where the eye already is after a tap on an offer or the prize button; it
    // lets taps through.
    GameObject& pill = GameObject::Create("Notice", &root.transform());
    AddRect(pill, Vec2(0.5f, 0.5f), Vec2(0.0f, 200.0f), kPillSize);
    AddPicture(pill, "pill", kPillColor);
    GameObject& line = GameObject::Create("Line", &pill.transform());
    line.AddComponent<RectTransform>().Stretch();
    notice.label = Ref<Text>(AddLabel(line, "", 52.0f, kInkColor));
    notice.panel = Ref<GameObject>(pill);
    pill.SetActive(false);

    AddSaveTroubleLine(root.transform());
}

}  // namespace pw::content
