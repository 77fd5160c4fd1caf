// Runs the timed routines of one runtime.
//
// Each started routine takes an id (index + generation) from a SlotTable, like object handles.
// Awaitables only note in the routine's promise what it waits for; when the routine has
// suspended, the scheduler files it in the matching list. The timed and end-of-frame lists hold (slot, generation)
// entries, so a routine stopped while it waits there leaves only a stale entry that is skipped.
// A routine that stops itself (its owner deactivated from inside it) is destroyed as soon as it
// suspends, never while it runs.
//
// One-frame waits: BeginFrame makes every one-frame wait filed so far due in this frame.
// Routines resumed from that list that wait one frame again are kept in place in it (no trip
// through another list: this is the hot path of routines that loop every frame). Their slots
// know where their entry is, and stopping one clears its entry's handle, so that loop checks
// no generation; it marks the routine it runs in one scheduler field rather than in the slot,
// and reads back only the routine's own promise.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/slot_table.h"
#include "engine/base/ticks.h"
#include "engine/routine/routine.h"

namespace pw {

class RoutineScheduler {
public:
    // A routine waiting at the end of the frame: its slot and the slot's generation when it
    // began to wait. (The one-frame lists hold bare handles; a stopped routine's is cleared.)
    struct Entry {
        uint32_t slot;
        uint32_t generation;
    };

    ~RoutineScheduler();

    // The slots of the routines one owner (a component) runs; the scheduler keeps it current.
    // The owner stops all its routines before the list goes away.
    using OwnerList = std::vector<uint32_t>;

    // Takes the routine, runs it to its first wait. Returns its slot.
    uint32_t Start(OwnerList& owner, Routine routine);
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
    enum class State : uint8_t { Waiting, Running, StopRequested };
    // Which one-frame list holds the routine's entry, if one does.
    enum class List : uint8_t { None, NextFrame, Ready };
    struct Slot {
        Routine::Handle handle;
        uint32_t entry = 0;  // index of its entry in that list
        State state = State::Waiting;
        List list = List::None;
    };
    struct Waiter {
        Ticks due;
        uint64_t seq;
        int64_t frame;
        uint32_t slot;
        uint32_t generation;
    };
    using After = Routine::Wait;

    // Resumes a routine until it suspends or ends; says what it waits for now (Ended when it
    // ended or was stopped while it ran: its slot is free then).
    After RunOnce(uint32_t slot) {
        Slot& before = slots_[slot];
        before.state = State::Running;
        Routine::Handle h = before.handle;  // not const: older libc++ resumes only through a mutable handle
        h.resume();
        return Settle(slot, h.promise().wait);
    }
    After Settle(uint32_t slot, After what) {
        // The slot table may have grown while the routine ran: index again.
        Slot& s = slots_[slot];
        const bool stopped = s.state == State::StopRequested;
        s.state = State::Waiting;
        if (what == After::Ended || stopped) {
            Free(slot);
            return After::Ended;
        }
        return what;
    }
    void ResumeOneFrameWaits();
    void File(uint32_t slot, After what);
    void ResumeAndFile(uint32_t slot) { File(slot, RunOnce(slot)); }
    void Free(uint32_t slot);
    static bool Later(const Waiter& a, const Waiter& b) {
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }

    // What the resume loops touch, by slot, small and dense. The ids (generations, the free
    // list and each slot's owner) sit apart in ids_, by the same index.
    std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0 unused
    SlotTable<OwnerList*> ids_;
    std::vector<Waiter> timed_;  // min-heap on (due, seq)
    std::vector<Waiter> scratch_;
    std::vector<Routine::Handle> nextFrame_, ready_;
    std::vector<Entry> endOfFrame_, endScratch_;
    Routine::Handle hot_;      // the routine the one-frame loop is resuming (null: none)
    bool hotStopped_ = false;  // ... and it was stopped while it ran
    uint64_t seq_ = 0;
    size_t live_ = 0;
    const Ticks* now_ = nullptr;
    const int64_t* frame_ = nullptr;
};

}  // namespace pw
