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

    // Frame steps. BeginFrame makes the one-frame waits set up so far due in this frame; those
    // set up from here on are due in the next.
    void BeginFrame() {
        ready_.Swap(nextFrame_);
        nextFrame_.Clear();
    }
    void ResumeDue(Ticks now, int64_t frame);  // time waits that are over, then one-frame waits
    void ResumeEndOfFrame(int64_t frame);

    // Called by the awaitables.
    void WaitTicks(uint32_t slot, Ticks ticks);
    void WaitNextFrame(const Routine::promise_type& p) { nextFrame_.Push(Entry{p.slot, p.generation}); }
    void WaitEndOfFrame(const Routine::promise_type& p) { endOfFrame_.Push(Entry{p.slot, p.generation}); }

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
    void ResumeEntry(Entry e) {
        // A freed slot has a new generation, so a match means a live routine.
        if (slots_[e.slot].generation == e.generation) Resume(e.slot);
    }

    // A growable array whose push is a store and a compare: it is inlined into every routine
    // body that waits, and its rare growth path stays out of line so that the body needs no
    // register spills.
    class EntryQueue {
    public:
        EntryQueue() = default;
        EntryQueue(const EntryQueue&) = delete;
        EntryQueue& operator=(const EntryQueue&) = delete;
        ~EntryQueue() { delete[] begin_; }
        void Push(Entry e) {
            if (end_ == cap_) [[unlikely]]
                Grow();
            *end_++ = e;
        }
        const Entry* begin() const { return begin_; }
        const Entry* end() const { return end_; }
        void Clear() { end_ = begin_; }
        void Swap(EntryQueue& o) {
            std::swap(begin_, o.begin_);
            std::swap(end_, o.end_);
            std::swap(cap_, o.cap_);
        }

    private:
        [[gnu::noinline, gnu::cold]] void Grow();
        Entry* begin_ = nullptr;
        Entry* end_ = nullptr;
        Entry* cap_ = nullptr;
    };

    std::vector<Waiter> timed_;  // min-heap on (due, seq)
    std::vector<Waiter> scratch_;
    EntryQueue nextFrame_, ready_, endOfFrame_, endScratch_;
    uint64_t seq_ = 0;
    size_t live_ = 0;
    const Ticks* now_ = nullptr;
    const int64_t* frame_ = nullptr;
};

inline void NextFrame::await_suspend(Routine::Handle h) const { RoutineScheduler::current->WaitNextFrame(h.promise()); }

}  // namespace pw
