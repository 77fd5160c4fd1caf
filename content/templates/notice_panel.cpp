#include "content/templates/notice_panel.h"

#include "content/templates/ui_builders.h"
#include "engine/ui/canvas.h"
#include "game/foundation/notice.h"

namespace pw::content {

namespace {
constexpr int kSortingOrder = 30;  // over the win panel and the calendar, under the consent questions
constexpr Vec2 kPillSize{620.0f, 120.0f};
constexpr Vec4 kPillColor{0.12f, 0.07f, 0.04f, 0.88f};
constexpr Vec4 kInkColor{1.0f, 0.97f, 0.88f, 1.0f};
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
}

}  // namespace pw::content
