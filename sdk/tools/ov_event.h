// The static events of the toolkit's hubs: an ordered list of handlers, each added with
// Subscribe and taken back with the subscription it returned.
//
// Handlers run synchronously, in subscription order, on the main thread. The same function may
// be subscribed more than once; every subscription is its own occurrence, so unsubscribing one
// leaves the others. A single-handler event keeps only its latest subscriber. Re-entrancy
// (subscribing, unsubscribing or raising from inside a handler) follows the rules of the engine's
// listener list (engine/base/listener_list.h): a handler unsubscribed during a raise is not called
// by it any more (an ad module that unsubscribes when it is torn down must not hear a request a
// moment later), one subscribed during a raise first hears the next raise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/base/listener_list.h"

namespace pw {

// Taken back by Unsubscribe. Ids are unique across every event of the process, so a
// subscription of one event never removes anything from another. The empty one (id 0) is what
// subscribing an empty handler returns.
struct OVSubscription {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const OVSubscription&) const = default;
};

uint64_t NextOVSubscriptionId();

enum class OVEventPolicy : uint8_t {
    Combining,      // every subscriber hears every raise
    SingleHandler,  // subscribing replaces the previous subscriber
};

template <class... Args>
class OVEvent {
public:
    using Handler = std::function<void(Args...)>;

    OVEvent() = default;
    explicit OVEvent(OVEventPolicy policy) : policy_(policy) {}
    OVEvent(const OVEvent&) = delete;
    OVEvent& operator=(const OVEvent&) = delete;

    OVSubscription Subscribe(Handler handler) {
        if (!handler) return {};
        if (policy_ == OVEventPolicy::SingleHandler) subscribers_.RemoveAll();
        const OVSubscription subscription{NextOVSubscriptionId()};
        subscribers_.Add(Subscriber{subscription.id, std::move(handler)});
        return subscription;
    }

    // Removes that one occurrence; false when it was not subscribed (any more).
    bool Unsubscribe(OVSubscription subscription) {
        if (!subscription) return false;
        return subscribers_.RemoveFirst([&](const Subscriber& s) { return s.id == subscription.id; });
    }

    // Calls the subscribers of the moment the raise began, in subscription order, skipping any
    // unsubscribed meanwhile. An exception thrown by a handler ends the raise and reaches the
    // caller; the event stays usable.
    void Raise(Args... args) {
        subscribers_.Raise([&](Subscriber& s) { s.handler(args...); });
    }

    bool HasSubscribers() const { return !subscribers_.empty(); }
    std::size_t SubscriberCount() const { return subscribers_.liveCount(); }

    // Drops every subscriber (a fresh process, for tests).
    void Clear() { subscribers_.RemoveAll(); }

private:
    struct Subscriber {
        uint64_t id;
        Handler handler;
    };

    OVEventPolicy policy_ = OVEventPolicy::Combining;
    ListenerList<Subscriber> subscribers_{RaiseOrder::OldestFirst};
};

}  // namespace pw
