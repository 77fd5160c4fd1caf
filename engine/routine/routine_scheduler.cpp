#include "engine/routine/routine_scheduler.h"

#include <algorithm>

#include "engine/core/component.h"

namespace pw {

RoutineScheduler* RoutineScheduler::current = nullptr;

void RoutineScheduler::EntryQueue::Grow() {
    const size_t size = static_cast<size_t>(end_ - begin_);
    const size_t capacity = size < 32 ? 64 : size * 2;
    Entry* fresh = new Entry[capacity];
    std::copy(begin_, end_, fresh);
    delete[] begin_;
    begin_ = fresh;
    end_ = fresh + size;
    cap_ = fresh + capacity;
}

RoutineScheduler::~RoutineScheduler() {
    for (Slot& s : slots_)
        if (s.handle) s.handle.destroy();
}

uint32_t RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
        owners_.push_back(nullptr);
    }
    Slot& s = slots_[index];
    s.handle = h;
    owners_[index] = &owner;
    s.running = false;
    s.stopRequested = false;
    h.promise().slot = index;
    h.promise().generation = s.generation;
    owner.routines_.push_back(index);
    ++live_;
    Resume(index);
    return index;
}

bool RoutineScheduler::IsRunning(uint32_t slot) const {
    return slot < slots_.size() && slots_[slot].handle && !slots_[slot].stopRequested;
}

void RoutineScheduler::Stop(uint32_t slot) {
    if (slot == 0 || slot >= slots_.size() || !slots_[slot].handle) return;
    if (slots_[slot].running) {
        // It is on the stack: destroy it when it next suspends.
        slots_[slot].stopRequested = true;
        return;
    }
    Free(slot);
}

void RoutineScheduler::Free(uint32_t slot) {
    Slot& s = slots_[slot];
    Routine::Handle h = s.handle;
    Component* owner = owners_[slot];
    s.handle = {};
    owners_[slot] = nullptr;
    s.stopRequested = false;
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(slot);
    --live_;
    if (owner) {
        auto& list = owner->routines_;
        auto it = std::find(list.begin(), list.end(), slot);
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    }
    h.destroy();  // runs the destructors of the routine's locals
}

void RoutineScheduler::WaitTicks(uint32_t slot, Ticks ticks) {
    timed_.push_back(Waiter{*now_ + ticks, seq_++, *frame_, slot, slots_[slot].generation});
    std::push_heap(timed_.begin(), timed_.end(), Later);
}

void RoutineScheduler::ResumeDue(Ticks now, int64_t frame) {
    // Take every timed wait that is over before resuming any: a routine that waits again
    // (even for 0 s) waits until a later frame.
    scratch_.clear();
    std::vector<Waiter> keep;
    while (!timed_.empty() && timed_.front().due <= now) {
        std::pop_heap(timed_.begin(), timed_.end(), Later);
        const Waiter w = timed_.back();
        timed_.pop_back();
        if (w.frame == frame)
            keep.push_back(w);  // began this frame: never completes in it
        else
            scratch_.push_back(w);
    }
    for (const Waiter& w : keep) {
        timed_.push_back(w);
        std::push_heap(timed_.begin(), timed_.end(), Later);
    }
    for (const Waiter& w : scratch_)
        if (slots_[w.slot].generation == w.generation) Resume(w.slot);

    // One-frame waits set up before this frame began; those set up now wait for the next.
    for (const Entry& e : ready_) ResumeEntry(e);
    ready_.Clear();
}

void RoutineScheduler::ResumeEndOfFrame(int64_t /*frame*/) {
    endScratch_.Clear();
    endScratch_.Swap(endOfFrame_);
    for (const Entry& e : endScratch_) ResumeEntry(e);
    endScratch_.Clear();
}

}  // namespace pw
