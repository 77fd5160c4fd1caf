// Runs the timed routines of one runtime.
//
// Each started routine takes a slot (index + generation, like object handles). Awaitables only
// note in the routine's promise what it waits for; when the routine has suspended, the scheduler
// files it in the matching list. Lists hold (slot, generation) entries, so a routine stopped
// while it waits leaves only a stale entry that is skipped. A routine that stops itself (its
// owner deactivated from inside it) is destroyed as soon as it suspends, never while it runs.
//
// One-frame waits: BeginFrame makes every one-frame wait filed so far due in this frame.
// Routines resumed from that list that wait one frame again are kept in place in it (no trip
// through another list: this is the hot path of routines that loop every frame).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/time.h"
#include "engine/routine/routine.h"

namespace pw {

class Component;

class RoutineScheduler {
public:
    // A routine waiting in a list: its slot and the slot's generation when it began to wait.
    struct Entry {
        uint32_t slot;
        uint32_t generation;
    };

    ~RoutineScheduler();

    // Takes the routine, runs it to its first wait. Returns its slot.
    uint32_t Start(Component& owner, Routine routine);
    void Stop(uint32_t slot);
    bool IsRunning(uint32_t slot) const;

    // Frame steps.
    void BeginFrame();
    void ResumeDue(Ticks now, int64_t frame);  // time waits that are over, then one-frame waits
    void ResumeEndOfFrame(int64_t frame);

    void set_clock(const Ticks* now, const int64_t* frame) {
        now_ = now;
        frame_ = frame;
    }
    size_t liveCount() const { return live_; }

private:
    // Sixteen bytes: what the resume loop touches. Owners sit in their own array.
    struct Slot {
        Routine::Handle handle;
        uint32_t generation = 1;
        bool running = false;
        bool stopRequested = false;
    };
    struct Waiter {
        Ticks due;
        uint64_t seq;
        int64_t frame;
        uint32_t slot;
        uint32_t generation;
    };
    enum class After : uint8_t { Ended, Ticks, NextFrame, EndOfFrame };

    // Resumes a routine until it suspends or ends; says which.
    After RunOnce(uint32_t slot) {
        slots_[slot].running = true;
        Routine::Handle h = slots_[slot].handle;
        h.resume();
        // The slot table may have grown while the routine ran: index again.
        Slot& s = slots_[slot];
        s.running = false;
        if (h.done() || s.stopRequested) {
            Free(slot);
            return After::Ended;
        }
        switch (h.promise().wait) {
            case Routine::Wait::Ticks: return After::Ticks;
            case Routine::Wait::NextFrame: return After::NextFrame;
            default: return After::EndOfFrame;
        }
    }
    void File(uint32_t slot, After what);
    void ResumeAndFile(uint32_t slot) { File(slot, RunOnce(slot)); }
    void Free(uint32_t slot);
    static bool Later(const Waiter& a, const Waiter& b) {
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }

    std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0 unused
    std::vector<Component*> owners_ = std::vector<Component*>(1);
    std::vector<uint32_t> free_;
    std::vector<Waiter> timed_;  // min-heap on (due, seq)
    std::vector<Waiter> scratch_;
    std::vector<Entry> nextFrame_, ready_, endOfFrame_, endScratch_;
    uint64_t seq_ = 0;
    size_t live_ = 0;
    const Ticks* now_ = nullptr;
    const int64_t* frame_ = nullptr;
};

}  // namespace pw
