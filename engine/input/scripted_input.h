// A timeline of input for tests and headless runs: "tap at (x, y) at frame N", presses, drags,
// releases and key presses, each at a frame number (the runtime's frame count during that frame;
// the first frame is 1). The input system pushes an entry when that frame is sampled; entries for
// frames already past are pushed at the next sampling.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key.h"

namespace pw {

class ScriptedInput {
public:
    // Press and release at one point: the touch begins in frame N and ends in frame N + 1.
    void Tap(int64_t frame, Vec2 position);
    void Press(int64_t frame, Vec2 position);
    void DragTo(int64_t frame, Vec2 position);
    void Release(int64_t frame, Vec2 position);
    void KeyDown(int64_t frame, Key key);
    // Drops the entries not yet pushed.
    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }

    enum class Kind { Down, Move, Up, Key };
    struct Entry {
        int64_t frame;
        uint64_t seq;  // keeps entries of one frame in the order they were scripted
        Kind kind;
        Vec2 position;
        Key key;
    };
    // Removes and returns the entries due at `frame`, in order.
    std::vector<Entry> TakeDue(int64_t frame);

private:
    void Add(int64_t frame, Kind kind, Vec2 position, Key key = Key::Space);
    std::vector<Entry> entries_;
    uint64_t seq_ = 0;
};

}  // namespace pw
