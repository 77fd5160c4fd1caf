// Touch and key input, sampled once per frame in the frame's input step.
//
// Sources push raw events at any time between frames: the desktop front end pushes the mouse as
// the first touch and key presses; tests and headless runs use the scripted timeline
// (scripted_input.h), which pushes its events when their frame is sampled. Sampling turns the
// queue into this frame's state with one rule: a touch's begin and its end are each seen for one
// whole frame. So when a press and a release arrive between the same two frames, the release
// waits for the next frame, and a tap is never lost to a physics step or poll that did not run.
//
// After sampling, the first touch is handed to the UI as a pointer (down when it began, moves,
// up when it ended), so a tap is both a touch that polling code sees begin and a UI tap in the
// same frame, as on a phone.
#pragma once

#include <deque>
#include <set>
#include <vector>

#include "engine/core/runtime_module.h"
#include "engine/input/key.h"
#include "engine/input/scripted_input.h"
#include "engine/input/touch.h"

namespace pw {

class InputSystem final : public RuntimeModule {
public:
    // ---- Polling (this frame's state) ---------------------------------------------------------
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Throws std::out_of_range for an index at or beyond touchCount().
    const Touch& GetTouch(int index) const;
    bool GetKeyDown(Key key) const { return keysDown_.count(key) != 0; }

    // ---- Sources -------------------------------------------------------------------------------
    // The desktop feed: the mouse as the first touch, and keys. Positions in screen pixels from
    // the bottom-left corner (a front end with a top-left origin flips y).
    void PushPointerDown(Vec2 position);
    void PushPointerMove(Vec2 position);
    void PushPointerUp(Vec2 position);
    void PushKeyDown(Key key);

    // The scripted timeline, for tests and headless runs.
    ScriptedInput& scripted() { return scripted_; }

    // Whether the first touch is handed to the UI after sampling (on unless a test turns it off).
    bool routeToUi = true;

    void SampleInput() override;

private:
    enum class EventKind { Down, Move, Up };
    struct PointerEvent {
        EventKind kind;
        Vec2 position;
    };
    void RouteToUi(const Touch& touch);

    std::deque<PointerEvent> pointerQueue_;
    std::vector<Key> keyQueue_;
    std::vector<Touch> touches_;
    std::set<Key> keysDown_;
    ScriptedInput scripted_;
};

// Shorthands for the current runtime's input, in the style game code polls it.
struct Input {
    static InputSystem& System();
    static int touchCount() { return System().touchCount(); }
    static const Touch& GetTouch(int index) { return System().GetTouch(index); }
    static bool GetKeyDown(Key key) { return System().GetKeyDown(key); }
};

}  // namespace pw
