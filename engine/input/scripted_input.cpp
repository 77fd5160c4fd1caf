// The scripted input timeline; see scripted_input.h.
#include "engine/input/scripted_input.h"

#include <algorithm>

namespace pw {

void ScriptedInput::Add(int64_t frame, Kind kind, Vec2 position, Key key) {
    // Entries are stored in call order, not frame order, so a script may add frames in any
    // sequence. The running number breaks ties later.
    entries_.push_back({frame, seq_++, kind, position, key});
}

void ScriptedInput::Tap(int64_t frame, Vec2 position) {
    Press(frame, position);
    Release(frame, position);  // sampling holds the release back to the next frame
}
void ScriptedInput::Press(int64_t frame, Vec2 position) { Add(frame, Kind::Down, position); }
void ScriptedInput::DragTo(int64_t frame, Vec2 position) { Add(frame, Kind::Move, position); }
void ScriptedInput::Release(int64_t frame, Vec2 position) { Add(frame, Kind::Up, position); }
void ScriptedInput::KeyDown(int64_t frame, Key key) { Add(frame, Kind::Key, Vec2(0.0f), key); }

std::vector<ScriptedInput::Entry> ScriptedInput::TakeDue(int64_t frame) {
    std::vector<Entry> due;
    // Later entries move to the front so that the due ones form a tail that can be cut off. With
    // frames 5, 9, 2 and TakeDue(5), 9 stays and 2, 5 are returned.
    auto split = std::stable_partition(entries_.begin(), entries_.end(), [frame](const Entry& e) { return e.frame > frame; });
    due.assign(split, entries_.end());
    entries_.erase(split, entries_.end());
    // std::sort is not stable, so seq must decide within a frame.
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.frame != b.frame ? a.frame < b.frame : a.seq < b.seq; });
    return due;
}

}  // namespace pw
