// Runs the timed routines of one runtime.
//
// Each started routine takes a slot (index + generation, like object handles). Wait lists hold
// slot handles, so a routine stopped while it waits leaves only a stale entry that is skipped.
// A routine that stops itself (its owner deactivated from inside it) is destroyed as soon as it
// suspends, never while it runs.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/time.h"
#include "engine/routine/routine.h"

namespace pw {

class Component;

class RoutineScheduler {
public:
    ~RoutineScheduler();

    // Takes the routine, runs it to its first wait. Returns its slot.
    uint32_t Start(Component& owner, Routine routine);
    void Stop(uint32_t slot);
    bool IsRunning(uint32_t slot) const;

    // Frame steps. BeginFrame makes the one-frame waits set up so far due in this frame; those
    // set up from here on are due in the next.
    void BeginFrame() {
        ready_.swap(nextFrame_);
        nextFrame_.clear();
    }
    void ResumeDue(Ticks now, int64_t frame);  // time waits that are over, then one-frame waits
    void ResumeEndOfFrame(int64_t frame);

    // Called by the awaitables.
    void WaitTicks(uint32_t slot, Ticks ticks);
    void WaitNextFrame(const Routine::promise_type& p) { nextFrame_.push_back(Entry{p.slot, p.generation}); }
    void WaitEndOfFrame(const Routine::promise_type& p) { endOfFrame_.push_back(Entry{p.slot, p.generation}); }

    // The scheduler of the running runtime (the awaitables reach it without a lookup).
    static RoutineScheduler* current;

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

    void Resume(uint32_t slot) {
        slots_[slot].running = true;
        Routine::Handle h = slots_[slot].handle;
        h.resume();
        // The slot table may have grown while the routine ran: index again.
        Slot& s = slots_[slot];
        s.running = false;
        if (h.done() || s.stopRequested) Free(slot);
    }
    void Free(uint32_t slot);
    static bool Later(const Waiter& a, const Waiter& b) {
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }

    std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0 unused
    std::vector<Component*> owners_ = std::vector<Component*>(1);
    std::vector<uint32_t> free_;
    struct Entry {
        uint32_t slot;
        uint32_t generation;
    };
    void ResumeEntry(Entry e) {
        // A freed slot has a new generation, so a match means a live routine.
        if (slots_[e.slot].generation == e.generation) Resume(e.slot);
    }

    std::vector<Waiter> timed_;  // min-heap on (due, seq)
    std::vector<Waiter> scratch_;
    std::vector<Entry> nextFrame_, ready_, endOfFrame_, endScratch_;
    uint64_t seq_ = 0;
    size_t live_ = 0;
    const Ticks* now_ = nullptr;
    const int64_t* frame_ = nullptr;
};

inline void NextFrame::await_suspend(Routine::Handle h) const { RoutineScheduler::current->WaitNextFrame(h.promise()); }

}  // namespace pw
