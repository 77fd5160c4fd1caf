/*
 * Pushes more entries into a small history than it can hold and checks what remains, in which
 * order, and how many were let go.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/bounded_history.h"

namespace pw {
namespace {

std::vector<int> Contents(const BoundedHistory<int>& h) { return std::vector<int>(h.begin(), h.end()); }

TEST(BoundedHistory, KeepsTheNewestEntriesInOrderAndCountsTheOnesLetGo) {
    BoundedHistory<int> h(3);
    for (int i = 1; i <= 2; ++i) h.push_back(i);
    EXPECT_EQ(Contents(h), (std::vector<int>{1, 2}));
    EXPECT_EQ(h.dropped(), 0u);

    // Seven pushes into three places leave 5, 6 and 7, so 7 - 3 = 4 entries count as dropped;
    // indexes run from the oldest entry kept, which makes h[1] the 6.
    for (int i = 3; i <= 7; ++i) h.push_back(i);
    EXPECT_EQ(Contents(h), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(h.size(), 3u);
    EXPECT_EQ(h.dropped(), 4u);
    EXPECT_EQ(h.front(), 5);
    EXPECT_EQ(h[1], 6);
    EXPECT_EQ(h.back(), 7);
    EXPECT_EQ(*h.rbegin(), 7);

    h.clear();
    EXPECT_TRUE(h.empty());
    // Clearing restarts the drop count as well as emptying the history.
    EXPECT_EQ(h.dropped(), 0u);
    h.push_back(8);
    EXPECT_EQ(Contents(h), (std::vector<int>{8}));
}

TEST(BoundedHistory, ACapacityOfZeroStillKeepsTheNewestEntry) {
    BoundedHistory<int> h(0);
    h.push_back(1);
    h.push_back(2);
    EXPECT_EQ(Contents(h), (std::vector<int>{2}));
    EXPECT_EQ(BoundedHistory<int>().capacity(), BoundedHistory<int>::kDefaultCapacity);
}

}  // namespace
}  // namespace pw
