#include "engine/routine/routine_scheduler.h"

#include <algorithm>

namespace pw {

RoutineScheduler::~RoutineScheduler() {
    for (uint32_t i = 1; i < slots_.size(); ++i)
        if (slots_[i].handle) slots_[i].handle.destroy();
}

uint32_t RoutineScheduler::Start(OwnerList& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    const uint32_t index = ids_.Acquire(&owner).index;
    if (index >= slots_.size()) slots_.resize(index + 1);
    Slot& s = slots_[index];
    s.handle = h;
    s.state = State::Waiting;
    s.list = List::None;
    h.promise().slot = index;
    owner.push_back(index);
    ++live_;
    ResumeAndFile(index);
    return index;
}

bool RoutineScheduler::IsRunning(uint32_t slot) const {
    return slot < slots_.size() && slots_[slot].handle && slots_[slot].state != State::StopRequested &&
           !(slots_[slot].handle == hot_ && hotStopped_);
}

void RoutineScheduler::Stop(uint32_t slot) {
    if (slot == 0 || slot >= slots_.size() || !slots_[slot].handle) return;
    if (slots_[slot].handle == hot_) {
        hotStopped_ = true;  // the one-frame loop frees it when it suspends
        return;
    }
    if (slots_[slot].state != State::Waiting) {
        // It is on the stack: destroy it when it next suspends.
        slots_[slot].state = State::StopRequested;
        return;
    }
    Free(slot);
}

void RoutineScheduler::Free(uint32_t slot) {
    Slot& s = slots_[slot];
    Routine::Handle h = s.handle;
    OwnerList* owner = ids_[slot];
    switch (s.list) {  // a one-frame entry is cleared, not left stale
        case List::NextFrame: nextFrame_[s.entry] = {}; break;
        case List::Ready: ready_[s.entry] = {}; break;
        case List::None: break;
    }
    s = Slot{};  // no handle, waiting, in no list
    ids_.Release(slot);
    --live_;
    if (owner) {
        OwnerList& list = *owner;
        auto it = std::find(list.begin(), list.end(), slot);
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    }
    h.destroy();  // runs the destructors of the routine's locals
}

void RoutineScheduler::File(uint32_t slot, After what) {
    const Entry e{slot, ids_.generation(slot)};
    switch (what) {
        case After::Ended: return;  // already freed
        case After::NextFrame:
            slots_[slot].list = List::NextFrame;
            slots_[slot].entry = static_cast<uint32_t>(nextFrame_.size());
            nextFrame_.push_back(slots_[slot].handle);
            return;
        case After::EndOfFrame: endOfFrame_.push_back(e); return;
        case After::ForTicks:
            timed_.push_back(Waiter{*now_ + slots_[slot].handle.promise().waitTicks, seq_++, *frame_, slot, e.generation});
            std::push_heap(timed_.begin(), timed_.end(), Later);
            return;
    }
}

void RoutineScheduler::BeginFrame() {
    // ready_ holds the routines kept in place by the last frame's resume step; the one-frame
    // waits filed since then follow them (those stopped meanwhile are dropped).
    for (const Routine::Handle h : nextFrame_) {
        if (!h) continue;
        Slot& s = slots_[h.promise().slot];
        s.list = List::Ready;
        s.entry = static_cast<uint32_t>(ready_.size());
        ready_.push_back(h);
    }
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
        if (ids_.generation(w.slot) == w.generation) ResumeAndFile(w.slot);

    ResumeOneFrameWaits();
}

// The hot path: routines that wait one frame, most of them again and again. Nothing appends to
// ready_ while it runs (new one-frame waits go to nextFrame_), so it is compacted in place
// through plain pointers; few values live across the resume call, so none spills to the stack.
void RoutineScheduler::ResumeOneFrameWaits() {
    Routine::Handle* const begin = ready_.data();
    Routine::Handle* const end = begin + ready_.size();
    Routine::Handle* kept = begin;
    for (Routine::Handle* r = begin; r != end; ++r) {
        Routine::Handle h = *r;  // not const: older libc++ resumes only through a mutable handle
        if (!h) continue;  // stopped meanwhile
        hot_ = h;          // marks it running without touching its slot
        h.resume();
        const After what = h.promise().wait;
        if (what == After::NextFrame && !hotStopped_) [[likely]] {
            if (kept != r) [[unlikely]] {  // entries before it were dropped: it moves up
                *kept = h;
                slots_[h.promise().slot].entry = static_cast<uint32_t>(kept - begin);
            }
            ++kept;
            continue;
        }
        const uint32_t slot = h.promise().slot;
        const bool stopped = hotStopped_;
        hot_ = {};
        hotStopped_ = false;
        slots_[slot].list = List::None;  // its entry is dropped here
        if (stopped || what == After::Ended)
            Free(slot);
        else
            File(slot, what);
    }
    hot_ = {};
    ready_.resize(static_cast<size_t>(kept - begin));
}

void RoutineScheduler::ResumeEndOfFrame(int64_t /*frame*/) {
    endScratch_.clear();
    endScratch_.swap(endOfFrame_);
    for (const Entry& e : endScratch_)
        if (ids_.generation(e.slot) == e.generation) ResumeAndFile(e.slot);
    endScratch_.clear();
}

}  // namespace pw
