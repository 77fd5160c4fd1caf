// The on-screen log console: formatting by level, repeats, pages, clearing, lines logged on
// other threads, and its two switches.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/platform/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "sdk/tools/ov_debug_console.h"
#include "sdk/tools/ov_debug_console_toggle.h"
#include "sdk/tools/ov_debug_settings.h"
#include "sdk/tools/ov_settings_store.h"

namespace pw::test {
namespace {

class DebugConsole : public ::testing::Test {
protected:
    // Builds the smallest console that works: a canvas, a view 400 units high and a content object
    // whose label receives the log.
    DebugConsole() {
        Log::SetStderrEnabled(false);
        GameObject& root = GameObject::Create("Console");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        GameObject& view = GameObject::Create("View", &root.transform());
        view.AddComponent<RectTransform>().set_sizeDelta(Vec2(800.0f, 400.0f));
        ScrollView& scroll = view.AddComponent<ScrollView>();
        GameObject& content = GameObject::Create("Content", &view.transform());
        RectTransform& contentRect = content.AddComponent<RectTransform>();
        // With the pivot at the top edge, content grows downwards as lines are added.
        contentRect.set_pivot(Vec2(0.5f, 1.0f));
        label = &content.AddComponent<Text>("");
        scroll.content = Ref<RectTransform>(contentRect);
        console = &root.AddComponent<OVDebugConsole>();
        // The references are set by hand before the first frame, as a scene would have them set
        // before the console starts.
        console->_text = Ref<Text>(label);
        console->_scrollRect = Ref<ScrollView>(scroll);
        runtime.RunFrames(1);
        // Whatever was logged during set-up is dropped. The page and the last message are reset
        // too; otherwise a test's first line could land on an old page or be taken for a repeat.
        console->Clear();
        console->currentLogBuilder.reset();
        console->_lastMessage.clear();
    }
    ~DebugConsole() override { Log::SetStderrEnabled(true); }

    // Declared first, so it exists before the constructor's body creates objects in it. The two
    // pointers below refer to components of those objects and do not own them.
    Runtime runtime;
    Text* label = nullptr;
    OVDebugConsole* console = nullptr;
};

TEST_F(DebugConsole, LinesAreColouredByLevelAndARepeatIsDroppedUntilAnotherLineCame) {
    Log::Info("one");
    // Dropped because it equals the line just before it. The "one" after "three" is kept, since
    // only the latest message is compared.
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    Log::Info("one");
    EXPECT_EQ(label->text(), "") << "the label changes on the main thread's frame only";
    runtime.RunFrames(1);
    EXPECT_EQ(label->text(), "one\n<color=yellow>two</color>\n<color=red>three</color>\none\n");
    // 0 is the bottom of the scroll range, 1 the top.
    EXPECT_EQ(console->_scrollRect->verticalNormalizedPosition(), 0.0f) << "the view follows the newest line";
}

TEST_F(DebugConsole, LinesFromAnotherThreadAppearAtTheNextFrame) {
    std::thread worker([] {
        for (int i = 0; i < 100; ++i) Log::Info("worker " + std::to_string(i));
    });
    // Joined before the frame runs, so all 100 lines are waiting when the main thread picks them
    // up.
    worker.join();
    EXPECT_EQ(label->text(), "");
    runtime.RunFrames(1);
    // rfind from position 0 can match only at the start, so this checks that the text begins with
    // these lines, in order.
    EXPECT_EQ(label->text().rfind("worker 0\nworker 1\n", 0), 0u);
    EXPECT_NE(label->text().find("worker 99\n"), std::string::npos);
}

TEST_F(DebugConsole, APageIsFiledOnlyWhenItAlreadyHoldsMoreThanTheLimit) {
    const std::string line(99, 'x');  // 100 characters with its line break
    // 160 times 100 characters makes 16000. AddMessage is called directly and does not drop
    // repeats, so the equal lines all count.
    for (int i = 0; i < 160; ++i) console->AddMessage(line + "\n");
    EXPECT_EQ(console->currentLogBuilder->size(), 16000u);
    EXPECT_TRUE(console->LogsDictionary.empty()) << "exactly at the limit is not above it";
    // The size is checked before the line is added: 16000 is not above the limit, so "a\n" still
    // joins this page and makes it 16002.
    console->AddMessage("a\n");
    EXPECT_TRUE(console->LogsDictionary.empty());
    EXPECT_EQ(console->currentLogBuilder->size(), 16002u) << "a page may end above the limit";
    // Now the page holds 16002, above the limit, so it is filed under 0 and "b\n" opens page 1.
    console->AddMessage("b\n");
    ASSERT_EQ(console->LogsDictionary.size(), 1u);
    EXPECT_EQ(console->LogsDictionary.at(0).size(), 16002u);
    EXPECT_EQ(console->currentIndex, 1);
    EXPECT_EQ(*console->currentLogBuilder, "b\n");
    EXPECT_EQ(label->text(), "b\n") << "the label starts the new page";

    // Clear empties the label but leaves the filed pages alone.
    console->Clear();
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(console->LogsDictionary.size(), 1u) << "filed pages stay";
}

TEST_F(DebugConsole, TheClearButtonClearsTheOneConsole) {
    console->AddMessage("something\n");
    // The button is given no reference to the console and has to find it by itself.
    GameObject::Create("Button").AddComponent<OVDebugDefaultExample>().ClearConsole();
    EXPECT_EQ(label->text(), "");
}

TEST_F(DebugConsole, TheKeyAndFiveQuickHiddenTapsShowAndHideThePanel) {
    GameObject& panel = GameObject::Create("Panel");
    OVDebugConsoleToggle& toggle = GameObject::Create("Toggle").AddComponent<OVDebugConsoleToggle>();
    toggle.panel = Ref<GameObject>(panel);
    panel.SetActive(false);

    // A pushed key takes effect when the next frame runs, so each press is followed by one frame.
    Input::System().PushKeyDown(Key::F1);
    runtime.RunFrames(1);
    EXPECT_TRUE(panel.activeSelf());
    Input::System().PushKeyDown(Key::F1);
    runtime.RunFrames(1);
    EXPECT_FALSE(panel.activeSelf());

    // Four taps, a pause of 2.5 seconds, then four more: eight in all, but no five in one series.
    // The tap after that is the fifth of the new series and opens the panel at once, without a
    // frame.
    for (int i = 0; i < 4; ++i) toggle.HiddenTap();
    runtime.RunSeconds(2.5);  // too slow: the series starts again
    for (int i = 0; i < 4; ++i) toggle.HiddenTap();
    EXPECT_FALSE(panel.activeSelf());
    toggle.HiddenTap();
    EXPECT_TRUE(panel.activeSelf());
}

TEST_F(DebugConsole, TheDebugSettingsCanOpenItFromTheStart) {
    // Set before the toggle exists, so that the toggle finds it when it starts.
    OVSettingsStore::Get().LoadOrMake<OVDebugSettings>().consoleShown = true;
    GameObject& panel = GameObject::Create("Panel");
    panel.SetActive(false);
    // The panel is assigned after the component is added, and it still opens: the setting is
    // applied during the first frame, not while the component is being added.
    GameObject::Create("Toggle").AddComponent<OVDebugConsoleToggle>().panel = Ref<GameObject>(panel);
    runtime.RunFrames(1);
    EXPECT_TRUE(panel.activeSelf());
}

}  // namespace
}  // namespace pw::test
