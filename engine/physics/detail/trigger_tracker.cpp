// See trigger_tracker.h.
#include "engine/physics/detail/trigger_tracker.h"

#include <algorithm>

#include "engine/physics/collider.h"

namespace pw::detail {

// Puts the lower id first, so one pair gives the same entry whichever way round it is reported:
// ids 7 and 3 are stored as a=3, b=7.
void TriggerTracker::Add(Collider& x, Collider& y) {
    if (x.id() < y.id())
        current_.push_back({x.id(), y.id(), &x, &y});
    else
        current_.push_back({y.id(), x.id(), &y, &x});
}

// Merges two sorted lists. With previous (1,2),(3,4) and current (1,2),(2,5), only (2,5) is
// returned.
std::vector<TriggerTracker::Enter> TriggerTracker::Finish() {
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& l, const Pair& r) { return l.SameAs(r); }),
                   current_.end());
    std::vector<Enter> enters;
    auto prev = previous_.begin();
    for (const Pair& p : current_) {
        while (prev != previous_.end() && *prev < p) ++prev;
        if (prev != previous_.end() && prev->SameAs(p)) continue;
        enters.push_back({Ref<Collider>(p.ca), Ref<Collider>(p.cb), p.ca->link_.serial, p.cb->link_.serial});
    }
    // The swap makes this step's pairs the next comparison's baseline, including pairs that
    // produced no enter.
    previous_.swap(current_);
    current_.clear();
    return enters;
}

void TriggerTracker::Forget(uint64_t colliderId) {
    std::erase_if(previous_, [colliderId](const Pair& p) { return p.a == colliderId || p.b == colliderId; });
}

}  // namespace pw::detail
