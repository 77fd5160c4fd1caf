// Sampling of queued input into the frame's touch and key state, and routing of the first touch
// to the UI; see input_system.h.
#include "engine/input/input_system.h"

#include <stdexcept>
#include <string>

#include "engine/core/runtime.h"
#include "engine/ui/ui_system.h"

namespace pw {

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
    }
    return "?";
}

const Touch& InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= touchCount())
        throw std::out_of_range("GetTouch(" + std::to_string(index) + ") with " + std::to_string(touchCount()) + " touches");
    return touches_[static_cast<size_t>(index)];
}

void InputSystem::PushPointerDown(Vec2 position) { pointerQueue_.push_back({EventKind::Down, position}); }
void InputSystem::PushPointerMove(Vec2 position) { pointerQueue_.push_back({EventKind::Move, position}); }
void InputSystem::PushPointerUp(Vec2 position) { pointerQueue_.push_back({EventKind::Up, position}); }
void InputSystem::PushKeyDown(Key key) { keyQueue_.push_back(key); }

void InputSystem::SampleInput() {
    for (const ScriptedInput::Entry& e : scripted_.TakeDue(Runtime::Current().frameCount())) {
        switch (e.kind) {
            case ScriptedInput::Kind::Down: PushPointerDown(e.position); break;
            case ScriptedInput::Kind::Move: PushPointerMove(e.position); break;
            case ScriptedInput::Kind::Up: PushPointerUp(e.position); break;
            case ScriptedInput::Kind::Key: PushKeyDown(e.key); break;
        }
    }

    keysDown_ = std::set<Key>(keyQueue_.begin(), keyQueue_.end());
    keyQueue_.clear();

    // A touch seen ending in the last frame is gone now; one still held starts out stationary.
    if (!touches_.empty() && touches_[0].phase == TouchPhase::Ended) touches_.clear();
    if (!touches_.empty()) {
        touches_[0].phase = TouchPhase::Stationary;
        touches_[0].deltaPosition = Vec2(0.0f);
    }
    const Vec2 before = touches_.empty() ? Vec2(0.0f) : touches_[0].position;

    // Take events until the touch begins or ends: either is this frame's news, and what follows
    // waits for the next frame.
    while (!pointerQueue_.empty()) {
        const PointerEvent ev = pointerQueue_.front();
        pointerQueue_.pop_front();
        if (touches_.empty()) {
            if (ev.kind != EventKind::Down) continue;  // moves and releases with nothing held
            touches_.push_back(Touch{0, ev.position, Vec2(0.0f), TouchPhase::Began});
            break;
        }
        Touch& t = touches_[0];
        t.deltaPosition = ev.position - before;
        t.position = ev.position;
        if (ev.kind == EventKind::Up) {
            t.phase = TouchPhase::Ended;
            break;
        }
        // A second press while held (a lost release) counts as a move.
        if (t.position != before) t.phase = TouchPhase::Moved;
    }

    if (routeToUi && !touches_.empty()) RouteToUi(touches_[0]);
}

void InputSystem::RouteToUi(const Touch& touch) {
    UiSystem* ui = Runtime::Current().FindModule<UiSystem>();
    if (!ui) return;
    switch (touch.phase) {
        case TouchPhase::Began: ui->PointerDown(touch.position); break;
        case TouchPhase::Moved: ui->PointerMove(touch.position); break;
        case TouchPhase::Ended: ui->PointerUp(touch.position); break;
        case TouchPhase::Stationary: break;
    }
}

InputSystem& Input::System() { return Runtime::Current().Module<InputSystem>(); }

}  // namespace pw
