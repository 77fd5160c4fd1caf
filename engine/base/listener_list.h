// The one re-entrant listener list behind every event list (the toolkit's hub events, the game's
// event channels). What they differ in is a parameter or stays with them: the order of a raise is
// a constructor argument, and whether a listener may be added twice or replaces the previous one
// is decided by the wrapper before it calls Add.
//
// Requirements: a raise calls the listeners present when it began, in the list's order; a
// listener may add or remove listeners (itself included) or raise the same list again while it
// runs, without breaking the raise in progress:
//   - a listener added during a raise is first called by the next raise;
//   - a listener removed during a raise is not called by it any more, and nobody else is skipped
//     or called twice because of the removal.
// Data structures: entries sit in a deque, so an entry being called stays where it is when the
// list grows; removal during a raise only marks the entry, and the marked ones are dropped when
// the outermost raise ends (also when a listener threw), or at once when no raise is under way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>

namespace pw {

enum class RaiseOrder : uint8_t {
    OldestFirst,  // in the order the listeners were added
    NewestFirst,  // the one added last first
};

template <class T>
class ListenerList {
public:
    explicit ListenerList(RaiseOrder order = RaiseOrder::OldestFirst) : order_(order) {}
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    void Add(T entry) {
        entries_.push_back(Slot{std::move(entry), true});
        ++live_;
    }

    // Removes the first live entry `match` accepts; false when there is none.
    template <class Match>
    bool RemoveFirst(Match&& match) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].live || !match(std::as_const(entries_[i].entry))) continue;
            Kill(i);
            Compact();
            return true;
        }
        return false;
    }
    void RemoveAll() {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].live) Kill(i);
        Compact();
    }

    template <class Match>
    bool Contains(Match&& match) const {
        for (const Slot& s : entries_)
            if (s.live && match(s.entry)) return true;
        return false;
    }

    // Calls `call(entry)` for every entry present when the raise began and still live at its
    // turn. An exception thrown by a listener ends the raise and reaches the caller; the list
    // stays usable.
    template <class Call>
    void Raise(Call&& call) {
        const std::size_t count = entries_.size();
        if (count == 0) return;
        RaiseScope scope(*this);
        if (order_ == RaiseOrder::OldestFirst) {
            for (std::size_t i = 0; i < count; ++i)
                if (entries_[i].live) call(entries_[i].entry);
        } else {
            for (std::size_t i = count; i-- > 0;)
                if (entries_[i].live) call(entries_[i].entry);
        }
    }

    std::size_t liveCount() const { return live_; }
    bool empty() const { return live_ == 0; }

private:
    struct Slot {
        T entry;
        bool live;
    };
    // Counts nested raises; the last one out compacts.
    struct RaiseScope {
        explicit RaiseScope(ListenerList& l) : list(l) { ++list.raising_; }
        ~RaiseScope() {
            if (--list.raising_ == 0) list.Compact();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        ListenerList& list;
    };

    void Kill(std::size_t i) {
        entries_[i].live = false;
        --live_;
    }
    // An entry that is running may be among the dead ones: they are freed only when no raise is
    // under way.
    void Compact() {
        if (raising_ > 0 || live_ == entries_.size()) return;
        std::erase_if(entries_, [](const Slot& s) { return !s.live; });
    }

    std::deque<Slot> entries_;
    std::size_t live_ = 0;
    int raising_ = 0;
    RaiseOrder order_;
};

}  // namespace pw
