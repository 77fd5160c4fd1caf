#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <vector>

#include "engine/base/listener_list.h"

namespace pw {

// Failing cases name their order instead of printing its byte.
void PrintTo(RaiseOrder order, std::ostream* os) {
    *os << (order == RaiseOrder::OldestFirst ? "OldestFirst" : "NewestFirst");
}

namespace {

class ListenerListOrder : public ::testing::TestWithParam<RaiseOrder> {};

// Listeners 1, 2, 3; the middle one, at its turn, removes the one after it in the raise's order
// and adds 4. The raise must skip the removed one, not call 4, and call nobody twice; the next
// raise sees the list as edited.
TEST_P(ListenerListOrder, EditsDuringARaiseApplyToTheRestOfItAsDocumented) {
    const bool oldestFirst = GetParam() == RaiseOrder::OldestFirst;
    ListenerList<int> list(GetParam());
    for (int id : {1, 2, 3}) list.Add(id);
    const int after2 = oldestFirst ? 3 : 1;
    std::vector<int> heard;
    bool edited = false;
    const auto call = [&](int id) {
        heard.push_back(id);
        if (id == 2 && !edited) {
            edited = true;
            EXPECT_TRUE(list.RemoveFirst([&](int e) { return e == after2; }));
            list.Add(4);
        }
    };

    list.Raise(call);
    EXPECT_EQ(heard, (oldestFirst ? std::vector<int>{1, 2} : std::vector<int>{3, 2}));
    EXPECT_EQ(list.liveCount(), 3u);

    heard.clear();
    list.Raise(call);
    EXPECT_EQ(heard, (oldestFirst ? std::vector<int>{1, 2, 4} : std::vector<int>{4, 3, 2}));
}

INSTANTIATE_TEST_SUITE_P(Orders, ListenerListOrder,
                         ::testing::Values(RaiseOrder::OldestFirst, RaiseOrder::NewestFirst),
                         [](const ::testing::TestParamInfo<RaiseOrder>& param) {
                             return param.param == RaiseOrder::OldestFirst ? std::string("OldestFirst")
                                                                          : std::string("NewestFirst");
                         });

// A removal inside a nested raise must not drop entries while the outer raise still walks them,
// and a listener that throws must not leave the list believing a raise is under way.
TEST(ListenerList, NestedRaisesAndThrowingListenersLeaveTheListConsistent) {
    ListenerList<int> list;
    for (int id : {1, 2, 3}) list.Add(id);
    std::vector<int> heard;
    int depth = 0;
    list.Raise([&](int id) {
        heard.push_back(id);
        if (id == 1 && depth++ == 0) {
            list.Raise([&](int inner) {
                if (inner == 1) list.RemoveFirst([](int e) { return e == 1; });
            });
        }
    });
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.liveCount(), 2u);

    EXPECT_THROW(list.Raise([](int id) {
        if (id == 2) throw std::runtime_error("listener failed");
    }),
                 std::runtime_error);
    // Outside any raise a removal takes effect at once, so the count and the next raise agree.
    list.RemoveFirst([](int e) { return e == 2; });
    heard.clear();
    list.Raise([&](int id) { heard.push_back(id); });
    EXPECT_EQ(heard, (std::vector<int>{3}));
}

}  // namespace
}  // namespace pw
