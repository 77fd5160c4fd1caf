// The static events of the toolkit's hubs: an ordered list of handlers, each added with
// Subscribe and taken back with the subscription it returned.
//
// Requirements: handlers run synchronously, in subscription order, on the main thread. The same
// function may be subscribed more than once; every subscription is its own occurrence, so
// unsubscribing one leaves the others. A single-handler event keeps only its latest subscriber.
// A handler may subscribe, unsubscribe (itself included) or raise the same event again while it
// runs, without breaking the raise in progress:
//   - a handler subscribed during a raise first hears the next raise;
//   - a handler unsubscribed during a raise is not called by it any more (an ad module that
//     unsubscribes when it is torn down must not hear a request a moment later).
// Data structures: entries are held through unique_ptr so a handler being called stays where it
// is when the list grows; removal only marks an entry, and the list is compacted when the
// outermost raise ends (or at once when no raise is under way).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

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
        if (policy_ == OVEventPolicy::SingleHandler) {
            RemoveAll();
            Compact();
        }
        const OVSubscription subscription{NextOVSubscriptionId()};
        entries_.push_back(std::make_unique<Entry>(Entry{subscription.id, std::move(handler), true}));
        ++live_;
        return subscription;
    }

    // Removes that one occurrence; false when it was not subscribed (any more).
    bool Unsubscribe(OVSubscription subscription) {
        if (!subscription) return false;
        for (auto& entry : entries_) {
            if (entry->live && entry->id == subscription.id) {
                Remove(*entry);
                Compact();
                return true;
            }
        }
        return false;
    }

    // Calls the subscribers of the moment the raise began, in subscription order, skipping any
    // unsubscribed meanwhile. An exception thrown by a handler ends the raise and reaches the
    // caller; the event stays usable.
    void Raise(Args... args) {
        const std::size_t count = entries_.size();
        if (count == 0) return;
        RaiseScope scope(*this);
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = *entries_[i];
            if (entry.live) entry.handler(args...);
        }
    }

    bool HasSubscribers() const { return live_ > 0; }
    std::size_t SubscriberCount() const { return live_; }

    // Drops every subscriber (a fresh process, for tests).
    void Clear() {
        RemoveAll();
        Compact();
    }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
        bool live;
    };
    // Counts nested raises; the last one out compacts, also when a handler threw.
    struct RaiseScope {
        explicit RaiseScope(OVEvent& e) : event(e) { ++event.raising_; }
        ~RaiseScope() {
            --event.raising_;
            event.Compact();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        OVEvent& event;
    };

    void Remove(Entry& entry) {
        entry.live = false;
        --live_;
    }
    void RemoveAll() {
        for (auto& entry : entries_)
            if (entry->live) Remove(*entry);
    }
    // A handler that is running may be among the dead entries: they are freed only when no
    // raise is under way.
    void Compact() {
        if (raising_ > 0 || live_ == entries_.size()) return;
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) { return !entry->live; });
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    std::size_t live_ = 0;
    int raising_ = 0;
    OVEventPolicy policy_ = OVEventPolicy::Combining;
};

}  // namespace pw
