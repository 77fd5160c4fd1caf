// Enter bookkeeping: the set of overlapping (collider, collider) pairs of this step, kept sorted by
// the colliders' creation ids, compared with the previous step's to find the pairs that began to
// overlap. Sorting by id (never by address) makes the event order reproducible. The world keeps
// one for trigger overlaps and one for solid contacts.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace pw {
class Collider;
}

namespace pw::detail {

// A pair that began to overlap; the serials tell whether each collider is still the same member
// of the world when the event is delivered.
struct TriggerEnter {
    Ref<Collider> a, b;  // a was created first
    uint32_t serialA, serialB;
};

class TriggerTracker {
public:
    using Enter = TriggerEnter;

    void BeginStep() { current_.clear(); }
    void Add(Collider& x, Collider& y);
    // Ends the step: returns the pairs that were not overlapping in the previous step, in order.
    std::vector<Enter> Finish();
    // A collider left the world: its pairs are forgotten, so a later overlap is a new enter.
    void Forget(uint64_t colliderId);
    void Clear() {
        previous_.clear();
        current_.clear();
    }
    size_t overlapCount() const { return previous_.size(); }

private:
    struct Pair {
        uint64_t a, b;
        Collider* ca;
        Collider* cb;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool SameAs(const Pair& o) const { return a == o.a && b == o.b; }
    };
    std::vector<Pair> previous_, current_;
};

}  // namespace pw::detail
