/*
 * Builds the log console as one object tree. The console and its switch are components of the
 * root, while the log view and the clear button sit under a panel that can be hidden without
 * stopping either of them. The parts are made first and handed to the two components at the end.
 */
#include "content/templates/debug_console_panel.h"

#include "content/templates/canvas_orders.h"
#include "content/templates/ui_builders.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "sdk/tools/ov_debug_console.h"
#include "sdk/tools/ov_debug_console_toggle.h"

namespace pw::content {

namespace {
// Canvas units of the 1080 x 1920 reference.
constexpr float kFontSize = 26.0f;
constexpr Vec4 kBackColor{0.05f, 0.05f, 0.08f, 0.88f};
constexpr Vec4 kTextColor{0.9f, 0.95f, 0.9f, 1.0f};
constexpr Vec4 kClearColor{0.55f, 0.2f, 0.2f, 1.0f};
}  // namespace

GameObject& AddDebugConsole() {
    GameObject& root = GameObject::Create("OVDebugConsole");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = kDebugConsoleOrder;
    OVDebugConsole& console = root.AddComponent<OVDebugConsole>();
    OVDebugConsoleToggle& toggle = root.AddComponent<OVDebugConsoleToggle>();
    // Marking the root is enough: the panel, the view and the button are created beneath it and
    // stay with it.
    Runtime::Current().DontDestroyOnLoad(root);

    GameObject& panel = GameObject::Create("Console Panel", &root.transform());
    RectTransform& panelRect = panel.AddComponent<RectTransform>();
    panelRect.Stretch();
    AddPicture(panel, "", kBackColor, true);

    GameObject& view = GameObject::Create("Log View", &panel.transform());
    RectTransform& viewRect = view.AddComponent<RectTransform>();
    viewRect.set_anchorMin(Vec2(0.0f, 0.0f));
    viewRect.set_anchorMax(Vec2(1.0f, 1.0f));
    // With stretched anchors this is added to the parent's size: 1080 x 1920 gives a view of 1040
    // x 1660. Raised by 60, it ends 190 above the bottom, clear of the button, whose top is at
    // 145.
    viewRect.set_sizeDelta(Vec2(-40.0f, -260.0f));  // margins; the clear button sits below
    viewRect.set_anchoredPosition(Vec2(0.0f, 60.0f));
    AddPicture(view, "", Vec4(0.0f), true);  // catches drags anywhere in the view
    ScrollView& scroll = view.AddComponent<ScrollView>();

    GameObject& content = GameObject::Create("Log Content", &view.transform());
    RectTransform& contentRect = content.AddComponent<RectTransform>();
    contentRect.set_anchorMin(Vec2(0.0f, 1.0f));
    contentRect.set_anchorMax(Vec2(1.0f, 1.0f));
    // Anchors and pivot both lie on the top edge, so the content grows downwards from the first
    // line as its height increases; it starts with none.
    contentRect.set_pivot(Vec2(0.5f, 1.0f));
    contentRect.set_sizeDelta(Vec2(0.0f, 0.0f));
    Text& label = AddLabel(content, "", kFontSize, kTextColor, TextAlignH::Left);
    label.alignV = TextAlignV::Top;
    scroll.content = Ref<RectTransform>(contentRect);

    Button& clearButton = AddCaptionedButton(panel.transform(), "Clear Button", Vec2(0.5f, 0.0f), Vec2(0.0f, 90.0f),
                                             Vec2(360.0f, 110.0f), "CLEAR", 44.0f, kClearColor);
    OVDebugDefaultExample& example = clearButton.gameObject().AddComponent<OVDebugDefaultExample>();
    clearButton.onClick.AddNoArgs(Ref<OVDebugDefaultExample>(example), &OVDebugDefaultExample::ClearConsole,
                                  "OVDebugDefaultExample.ClearConsole");

    console._text = Ref<Text>(label);
    console._scrollRect = Ref<ScrollView>(scroll);
    toggle.panel = Ref<GameObject>(panel);
    // Only the panel is switched off; the root stays active, so the toggle on it can still bring
    // the panel up.
    panel.SetActive(false);
    return root;
}

}  // namespace pw::content
