// Touch phases frame by frame from scripted and pushed input, keys, and a tap seen both by the UI
// and by code polling touches in physics steps.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/platform/screen.h"

namespace pw {
namespace {

// What polling code sees after each frame: "-" for no touch, else the phase and position.
std::string Seen() {
    if (Input::touchCount() == 0) return "-";
    const Touch& t = Input::GetTouch(0);
    return std::string(TouchPhaseName(t.phase)) + "@" + std::to_string(static_cast<int>(t.position.x));
}

std::vector<std::string> RunAndWatch(Runtime& rt, int frames) {
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
        rt.RunFrames(1);
        seen.push_back(Seen());
    }
    return seen;
}

TEST(TouchSampling, PhasesFrameByFrame) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* name;
        std::function<void(ScriptedInput&)> script;
        Lines frames;  // frames 1 to 6
    } cases[] = {
        {"tap", [](ScriptedInput& s) { s.Tap(2, Vec2(10, 0)); }, {"-", "Began@10", "Ended@10", "-", "-", "-"}},
        {"press, drag, hold, release",
         [](ScriptedInput& s) {
             s.Press(2, Vec2(10, 0));
             s.DragTo(3, Vec2(20, 0));
             s.Release(5, Vec2(30, 0));
         },
         {"-", "Began@10", "Moved@20", "Stationary@20", "Ended@30", "-"}},
        {"press, drag and release in one frame: begin and end each get a frame",
         [](ScriptedInput& s) {
             s.Press(2, Vec2(10, 0));
             s.DragTo(2, Vec2(20, 0));
             s.Release(2, Vec2(30, 0));
         },
         {"-", "Began@10", "Ended@30", "-", "-", "-"}},
        {"two taps in one frame come one after the other",
         [](ScriptedInput& s) {
             s.Tap(2, Vec2(10, 0));
             s.Tap(2, Vec2(40, 0));
         },
         {"-", "Began@10", "Ended@10", "Began@40", "Ended@40", "-"}},
        {"a drag to the same point is no move",
         [](ScriptedInput& s) {
             s.Press(1, Vec2(10, 0));
             s.DragTo(2, Vec2(10, 0));
         },
         {"Began@10", "Stationary@10", "Stationary@10", "Stationary@10", "Stationary@10", "Stationary@10"}},
        {"release with nothing held", [](ScriptedInput& s) { s.Release(2, Vec2(10, 0)); }, {"-", "-", "-", "-", "-", "-"}},
    };
    for (const Case& c : cases) {
        Runtime rt;
        c.script(Input::System().scripted());
        EXPECT_EQ(RunAndWatch(rt, 6), c.frames) << c.name;
    }
}

TEST(TouchSampling, DesktopFeedBetweenFramesAndKeys) {
    Runtime rt;
    InputSystem& input = Input::System();
    rt.RunFrames(1);
    // A quick click: both events arrive before the next frame.
    input.PushPointerDown(Vec2(5, 0));
    input.PushPointerUp(Vec2(6, 0));
    input.PushKeyDown(Key::Escape);
    EXPECT_EQ(RunAndWatch(rt, 3), (std::vector<std::string>{"Began@5", "Ended@6", "-"}));

    input.PushKeyDown(Key::Escape);
    rt.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    rt.RunFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape)) << "down in one frame only";
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

// Polls the first touch in every physics step, like the stirrer's boost.
class PhysicsPoller : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    void FixedUpdate() override {
        if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began)
            journal->push_back("physics saw it begin in frame " + std::to_string(Time::frameCount()));
    }
};

class ClickJournal : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    void Clicked() { journal->push_back("clicked in frame " + std::to_string(Time::frameCount())); }
};

TEST(TouchSampling, TapActsOnTheUiWhenItEndsAndPhysicsPollersSeeItBegin) {
    Screen::Reset();
    Runtime rt;
    std::vector<std::string> journal;
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& buttonObject = GameObject::Create("Button", &canvas.transform());
    buttonObject.AddComponent<RectTransform>().set_sizeDelta(Vec2(200, 200));
    buttonObject.AddComponent<Image>();
    ClickJournal& clicks = GameObject::Create("Clicks").AddComponent<ClickJournal>();
    clicks.journal = &journal;
    buttonObject.AddComponent<Button>().onClick.AddNoArgs(Ref<ClickJournal>(clicks), &ClickJournal::Clicked);
    GameObject::Create("Poller").AddComponent<PhysicsPoller>().journal = &journal;

    // At 1/60 s a frame, frame 1 runs no physics step (1/60 < 0.02); frames 2 to 5 run one each.
    // Each tap ends in the frame after it began, so taps are two frames apart.
    ScriptedInput& script = Input::System().scripted();
    script.Tap(1, Vec2(540, 960));  // on the button
    script.Tap(3, Vec2(540, 960));  // on the button
    script.Tap(5, Vec2(10, 10));    // beside it: physics only
    rt.RunFrames(6);
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "clicked in frame 2",  // on release; frame 1 ran no physics step: no poll saw it begin
                           "physics saw it begin in frame 3",
                           "clicked in frame 4",
                           "physics saw it begin in frame 5",
                       }));
}

}  // namespace
}  // namespace pw
