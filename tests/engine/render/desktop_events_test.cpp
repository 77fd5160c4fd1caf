// Window events reach the game: focus changes are the app's pause and resume, closing is its quit;
// the mouse is the first touch, routed to the UI first and seen by touch polling as well.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "engine/render/desktop_events.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace pw::test {
namespace {

// Feeds hand-built SDL events to DesktopEvents::Handle and checks what arrives on the engine side.
// A component in the scene records the pause, resume and quit calls and counts button clicks.
// Window and quit events act inside Handle, so those tests read the record straight after the
// call. Mouse and key events are followed by a RunFrames before the input state or the click count
// is checked.
class AppMoments final : public Component {
public:
    // Kept in order of arrival, so comparing the whole vector also catches a repeated or misplaced
    // call.
    std::vector<std::string> seen;
    int clicks = 0;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
    void Click() { ++clicks; }
};

SDL_Event WindowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
}

// SDL_Event is a union, so the coordinates must go into the member that matches the type. Anything
// but motion is filled in as a left-button event.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

class DesktopEventsTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so rt exists before the game object and before
    // events, which takes it. The 960 given to events matches the screen height set here; the
    // expected touch positions rely on it.
    DesktopEventsTest() : moments(GameObject::Create("Game").AddComponent<AppMoments>()), events(rt, 1.0f, 960) {
        Screen::SetSize(540, 960);
    }
    // The screen size is static state that outlives the fixture, so it is reset for the next test.
    ~DesktopEventsTest() override { Screen::Reset(); }
    Runtime rt;
    AppMoments& moments;
    DesktopEvents events;
};

TEST_F(DesktopEventsTest, FocusPausesAndResumesOnceEachAndCloseQuits) {
    rt.RunFrames(1);
    // Four events give two calls: minimizing after the focus loss adds no second pause, and
    // restoring after the gain adds no second resume.
    for (Uint8 kind : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED,
                       SDL_WINDOWEVENT_RESTORED})
        EXPECT_TRUE(events.Handle(WindowEvent(kind)));
    EXPECT_EQ(moments.seen, (std::vector<std::string>{"pause", "resume"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(events.Handle(quit));
    EXPECT_FALSE(events.Handle(WindowEvent(SDL_WINDOWEVENT_CLOSE)));  // quit is sent once
    EXPECT_EQ(moments.seen, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(events.quitting());
}

TEST_F(DesktopEventsTest, ClosingTheWindowQuits) {
    EXPECT_FALSE(events.Handle(WindowEvent(SDL_WINDOWEVENT_CLOSE)));
    EXPECT_EQ(moments.seen, (std::vector<std::string>{"quit"}));
}

TEST_F(DesktopEventsTest, MouseIsTheFirstTouchAndClicksTheButtonUnderIt) {
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    // A button over the lower half of the screen.
    GameObject& go = GameObject::Create("Button", &canvas.transform());
    auto& rect = go.AddComponent<RectTransform>();
    // With no extra size the anchors alone set the area: screen y from 0 to 480 of 960.
    rect.set_anchorMin(Vec2(0.0f, 0.0f));
    rect.set_anchorMax(Vec2(1.0f, 0.5f));
    rect.set_sizeDelta(Vec2(0.0f));
    go.AddComponent<Image>();
    go.AddComponent<Button>().onClick.AddNoArgs(Ref<AppMoments>(moments), &AppMoments::Click);
    rt.RunFrames(1);

    // Window y grows downwards: y = 900 is near the bottom, on the button.
    events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 900));
    rt.RunFrames(1);
    InputSystem& input = rt.Module<InputSystem>();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // Touch y counts up from the bottom: 960 - 900 = 60.
    EXPECT_EQ(input.GetTouch(0).position, Vec2(100.0f, 60.0f));
    EXPECT_EQ(moments.clicks, 0) << "a button acts when the finger lifts";

    events.Handle(Mouse(SDL_MOUSEMOTION, 120, 880));
    rt.RunFrames(1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // The pointer went from window y 900 to 880, so screen y rose from 60 to 80.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(20.0f, 20.0f));
    events.Handle(Mouse(SDL_MOUSEBUTTONUP, 120, 880));
    rt.RunFrames(1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(moments.clicks, 1) << "lifted inside the button";
    // The ended touch stays readable for one frame and is gone after the next.
    rt.RunFrames(1);
    EXPECT_EQ(input.touchCount(), 0);

    // A press on the empty upper half is still a touch, with no click; motion without a press is
    // no touch at all.
    events.Handle(Mouse(SDL_MOUSEMOTION, 200, 100));
    rt.RunFrames(1);
    EXPECT_EQ(input.touchCount(), 0);
    events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 200, 100));
    rt.RunFrames(1);
    ASSERT_EQ(input.touchCount(), 1);
    // 960 - 100 = 860, above the button's top edge at 480.
    EXPECT_EQ(input.GetTouch(0).position, Vec2(200.0f, 860.0f));
    EXPECT_EQ(moments.clicks, 1);
}

TEST_F(DesktopEventsTest, KeysMapToEngineKeys) {
    EXPECT_EQ(KeyFromSdl(SDLK_q), Key::Q);
    EXPECT_EQ(KeyFromSdl(SDLK_7), Key::Digit7);
    EXPECT_EQ(KeyFromSdl(SDLK_ESCAPE), Key::Escape);
    EXPECT_EQ(KeyFromSdl(SDLK_F5), Key::F5);
    // A key with no engine counterpart gives an empty optional.
    EXPECT_EQ(KeyFromSdl(SDLK_CAPSLOCK), std::nullopt);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    events.Handle(e);
    rt.RunFrames(1);
    EXPECT_TRUE(rt.Module<InputSystem>().GetKeyDown(Key::Space));
}

}  // namespace
}  // namespace pw::test
