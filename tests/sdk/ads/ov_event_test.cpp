// The hub's events: occurrences, subscription tokens, single-handler replacement, and handlers
// that change the subscriber list (or raise again, or throw) while a raise is under way.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "sdk/tools/ov_event.h"

namespace pw {
namespace {

using Calls = std::vector<std::string>;

TEST(OVEvent, EachSubscriptionIsOneOccurrenceAndUnsubscribingRemovesOnlyIt) {
    OVEvent<int> event;
    Calls calls;
    auto same = [&calls](int n) { calls.push_back("same " + std::to_string(n)); };
    const OVSubscription first = event.Subscribe(same);
    event.Subscribe([&calls](int n) { calls.push_back("other " + std::to_string(n)); });
    const OVSubscription second = event.Subscribe(same);

    event.Raise(1);
    EXPECT_EQ(calls, (Calls{"same 1", "other 1", "same 1"}));

    calls.clear();
    EXPECT_TRUE(event.Unsubscribe(first));
    event.Raise(2);
    EXPECT_EQ(calls, (Calls{"other 2", "same 2"}));

    // A token removes nothing a second time, nor anything of another event.
    OVEvent<int> elsewhere;
    const OVSubscription foreign = elsewhere.Subscribe(same);
    calls.clear();
    EXPECT_FALSE(event.Unsubscribe(first));
    EXPECT_FALSE(event.Unsubscribe(foreign));
    EXPECT_FALSE(event.Unsubscribe(OVSubscription{}));
    event.Raise(3);
    EXPECT_EQ(calls, (Calls{"other 3", "same 3"}));
    EXPECT_EQ(event.SubscriberCount(), 2u);
    EXPECT_TRUE(event.Unsubscribe(second));
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(OVEvent, AnEmptyHandlerIsNotSubscribed) {
    OVEvent<> event;
    const OVSubscription none = event.Subscribe(nullptr);
    EXPECT_FALSE(none);
    EXPECT_FALSE(event.HasSubscribers());
    event.Raise();  // nothing to call, and no empty function called
}

TEST(OVEvent, ASingleHandlerEventKeepsOnlyTheLatestSubscriber) {
    OVEvent<> event{OVEventPolicy::SingleHandler};
    Calls calls;
    const OVSubscription first = event.Subscribe([&] { calls.push_back("first"); });
    const OVSubscription second = event.Subscribe([&] { calls.push_back("second"); });
    event.Raise();
    EXPECT_EQ(calls, (Calls{"second"}));
    EXPECT_EQ(event.SubscriberCount(), 1u);
    // The replaced subscription is gone: taking it back does not touch its successor.
    EXPECT_FALSE(event.Unsubscribe(first));
    event.Raise();
    EXPECT_EQ(calls, (Calls{"second", "second"}));
    EXPECT_TRUE(event.Unsubscribe(second));
    EXPECT_FALSE(event.HasSubscribers());
}

// Handlers that edit the list while it is raised. Each case: what the first handler does, then
// what the next two raises call.
TEST(OVEvent, EditsDuringARaiseTakeEffectAsDocumented) {
    enum class Edit { SubscribeNew, UnsubscribeLater, UnsubscribeItself, ClearAll };
    struct Case {
        Edit edit;
        Calls firstRaise;
        Calls secondRaise;
    } cases[] = {
        // A newcomer first hears the next raise.
        {Edit::SubscribeNew, {"a", "b"}, {"a", "b", "new", "a:new"}},
        // A handler removed during the raise is not called by it.
        {Edit::UnsubscribeLater, {"a"}, {"a"}},
        {Edit::UnsubscribeItself, {"a", "b"}, {"b"}},
        {Edit::ClearAll, {"a"}, {}},
    };
    for (const Case& c : cases) {
        OVEvent<> event;
        Calls calls;
        OVSubscription a, b;
        bool edited = false;
        a = event.Subscribe([&] {
            calls.push_back("a");
            if (edited) return;
            edited = true;
            switch (c.edit) {
                case Edit::SubscribeNew:
                    event.Subscribe([&] { calls.push_back("new"); });
                    // The list grew while this handler runs: it must still be intact.
                    event.Subscribe([&calls] { calls.push_back("a:new"); });
                    break;
                case Edit::UnsubscribeLater: event.Unsubscribe(b); break;
                case Edit::UnsubscribeItself: event.Unsubscribe(a); break;
                case Edit::ClearAll: event.Clear(); break;
            }
        });
        b = event.Subscribe([&] { calls.push_back("b"); });
        event.Raise();
        EXPECT_EQ(calls, c.firstRaise) << "case " << static_cast<int>(c.edit);
        calls.clear();
        event.Raise();
        EXPECT_EQ(calls, c.secondRaise) << "case " << static_cast<int>(c.edit);
    }
}

TEST(OVEvent, AHandlerMayRaiseTheSameEventAgain) {
    OVEvent<int> event;
    Calls calls;
    OVSubscription late;
    event.Subscribe([&](int depth) {
        calls.push_back("outer " + std::to_string(depth));
        if (depth == 0) {
            event.Raise(1);
            event.Unsubscribe(late);  // removed inside the outer raise, after the inner one
        }
    });
    late = event.Subscribe([&](int depth) { calls.push_back("late " + std::to_string(depth)); });
    event.Raise(0);
    EXPECT_EQ(calls, (Calls{"outer 0", "outer 1", "late 1"}));
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(OVEvent, AThrowingHandlerEndsTheRaiseAndLeavesTheEventUsable) {
    OVEvent<> event;
    Calls calls;
    OVSubscription gone;
    bool fail = true;
    event.Subscribe([&] {
        calls.push_back("thrower");
        if (fail) {
            event.Unsubscribe(gone);
            throw std::runtime_error("module failed");
        }
    });
    gone = event.Subscribe([&] { calls.push_back("gone"); });
    event.Subscribe([&] { calls.push_back("after"); });

    EXPECT_THROW(event.Raise(), std::runtime_error);
    EXPECT_EQ(calls, (Calls{"thrower"}));
    EXPECT_EQ(event.SubscriberCount(), 2u);

    fail = false;
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (Calls{"thrower", "after"}));
}

}  // namespace
}  // namespace pw
