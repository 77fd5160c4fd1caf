/*
 * Stores ints in a slot table and checks that a handle stops reading its entry once the slot is
 * released or retired. Acquire returns a handle, while Release, Retire and Recycle take the bare
 * index. Release makes the slot available at once; Retire holds it back until Recycle.
 */
#include <gtest/gtest.h>

#include "engine/base/slot_table.h"

namespace pw {
namespace {

constexpr int kEmpty = -1;
// Supplies what Get returns for a handle that is not live, so a stored -1 would look the same as
// no entry.
struct MinusOne {
    static constexpr int value() { return kEmpty; }
};
using Table = SlotTable<int, MinusOne>;

TEST(SlotTable, AReleasedSlotsIdsStayStaleWhenTheSlotIsReused) {
    Table table;
    const Handle first = table.Acquire(10);
    table.Release(first.index);
    const Handle second = table.Acquire(20);

    EXPECT_EQ(second.index, first.index);  // the freed slot is reused...
    EXPECT_NE(second.generation, first.generation);
    EXPECT_EQ(table.Get(first), kEmpty);  // ...and never revives the old id
    EXPECT_FALSE(table.Live(first));
    EXPECT_EQ(table.Get(second), 20);
    EXPECT_EQ(table.GetIssued(second), 20);
}

TEST(SlotTable, NullOutOfRangeAndForeignIdsReadAsEmpty) {
    Table table;
    const Handle live = table.Acquire(5);
    // The last two are built from the live handle: one index lies seven past the only slot
    // acquired, the other names the right slot with the wrong generation.
    for (const Handle h : {Handle{}, Handle{0, 1}, Handle{live.index + 7, 1}, Handle{live.index, live.generation + 1}}) {
        EXPECT_EQ(table.Get(h), kEmpty) << h.index << "/" << h.generation;
        EXPECT_FALSE(table.Live(h)) << h.index << "/" << h.generation;
    }
}

TEST(SlotTable, ARetiredSlotIsDeadButTakenUntilRecycled) {
    Table table;
    const Handle a = table.Acquire(1);
    table.Retire(a.index);
    EXPECT_EQ(table.Get(a), kEmpty);
    EXPECT_EQ(table[a.index], 1);  // the owner still reads its entry by index

    const Handle b = table.Acquire(2);
    EXPECT_NE(b.index, a.index);  // not handed out again while retired
    table.Recycle(a.index);
    EXPECT_EQ(table.Acquire(3).index, a.index);
}

}  // namespace
}  // namespace pw
