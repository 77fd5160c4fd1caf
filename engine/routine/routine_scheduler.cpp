#include "engine/routine/routine_scheduler.h"

#include <algorithm>

#include "engine/core/component.h"

namespace pw {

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
    owner.routines_.push_back(index);
    ++live_;
    ResumeAndFile(index);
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

void RoutineScheduler::File(uint32_t slot, After what) {
    const Entry e{slot, slots_[slot].generation};
    switch (what) {
        case After::Ended: return;
        case After::NextFrame: nextFrame_.push_back(e); return;
        case After::EndOfFrame: endOfFrame_.push_back(e); return;
        case After::Ticks:
            timed_.push_back(Waiter{*now_ + slots_[slot].handle.promise().waitTicks, seq_++, *frame_, slot, e.generation});
            std::push_heap(timed_.begin(), timed_.end(), Later);
            return;
    }
}

void RoutineScheduler::BeginFrame() {
    // ready_ holds the routines kept in place by the last frame's resume step; the one-frame
    // waits filed since then follow them.
    ready_.insert(ready_.end(), nextFrame_.begin(), nextFrame_.end());
    nextFrame_.clear();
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
        if (slots_[w.slot].generation == w.generation) ResumeAndFile(w.slot);

    // One-frame waits filed before this frame began. Nothing appends to ready_ meanwhile
    // (new waits go to nextFrame_), so it is compacted in place.
    size_t kept = 0;
    const size_t n = ready_.size();
    for (size_t r = 0; r < n; ++r) {
        const Entry e = ready_[r];
        if (slots_[e.slot].generation != e.generation) continue;  // stopped meanwhile
        const After what = RunOnce(e.slot);
        if (what == After::NextFrame)
            ready_[kept++] = e;
        else
            File(e.slot, what);
    }
    ready_.resize(kept);
}

void RoutineScheduler::ResumeEndOfFrame(int64_t /*frame*/) {
    endScratch_.clear();
    endScratch_.swap(endOfFrame_);
    for (const Entry& e : endScratch_)
        if (slots_[e.slot].generation == e.generation) ResumeAndFile(e.slot);
    endScratch_.clear();
}

}  // namespace pw
