// The one id pool of the engine: scene objects, routines and tweens all hand out their ids from a
// SlotTable.
//
// A slot holds a small value (what the id leads to: an object pointer, a dense index, a
// routine's state) and a generation; an id is (slot index, generation). Retiring a slot bumps its
// generation, so every id issued for it reads as stale from then on and a reused slot never
// revives an old id. Retiring and recycling are separate steps for owners that keep a dead entry
// in place for a while (tweens stay in their dense array until it is compacted); Release does
// both. Slot 0 is never issued, so a zero id is always null. Slots are never removed, so an index
// the table issued stays in range and hot loops may skip the range check (GetIssued).
#pragma once

#include <cstdint>
#include <vector>

namespace pw {

struct Handle {
    uint32_t index = 0;  // 0 is never a live slot
    uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
};

// What a free slot holds and what a stale id reads as: T{} unless the owner names another value.
// A type rather than a stored value, so that the hot lookups compare against a constant.
template <class T>
struct ValueInitialised {
    static constexpr T value() { return T{}; }
};

template <class T, class Empty = ValueInitialised<T>>
class SlotTable {
public:
    SlotTable() : slots_(1, Slot{Empty::value(), 1}) {}

    // Takes a free slot (the most recently freed first) or a new one, holding `value`.
    Handle Acquire(T value) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.push_back(Slot{Empty::value(), 1});
        }
        slots_[index].value = value;
        return Handle{index, slots_[index].generation};
    }

    // The value an id leads to, or the empty value for a null, stale or foreign id.
    T Get(Handle h) const {
        if (h.index == 0 || h.index >= slots_.size()) return Empty::value();
        const Slot& s = slots_[h.index];
        return s.generation == h.generation ? s.value : Empty::value();
    }
    // The same for an id this table issued: no range check.
    T GetIssued(Handle h) const {
        const Slot& s = slots_[h.index];
        return s.generation == h.generation ? s.value : Empty::value();
    }
    bool Live(Handle h) const { return h.index != 0 && h.index < slots_.size() && slots_[h.index].generation == h.generation; }

    // A slot's value by index, whatever its generation (the owner knows the slot is taken).
    T& operator[](uint32_t index) { return slots_[index].value; }
    const T& operator[](uint32_t index) const { return slots_[index].value; }
    uint32_t generation(uint32_t index) const { return slots_[index].generation; }
    // Slots made so far, slot 0 included: every index below it is valid.
    uint32_t size() const { return static_cast<uint32_t>(slots_.size()); }

    // Every id of the slot goes stale; the slot stays taken until recycled.
    void Retire(uint32_t index) {
        uint32_t& g = slots_[index].generation;
        // A generation that wraps to 0 would make id {i, 0} ambiguous; skip it.
        if (++g == 0) g = 1;
    }
    // A retired slot becomes free for the next Acquire.
    void Recycle(uint32_t index) {
        slots_[index].value = Empty::value();
        free_.push_back(index);
    }
    void Release(uint32_t index) {
        Retire(index);
        Recycle(index);
    }

private:
    struct Slot {
        T value;
        uint32_t generation;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace pw
