// The one shape for "what happened lately" records that a running game keeps in memory for
// someone to look at afterwards: the headless audio backend's plays, the in-process service
// stand-ins' calls. A game left running for a day makes hundreds of thousands of those, so a
// plain vector of them grows without end; a history keeps the newest `capacity` entries and
// counts the ones it let go, so a reader can tell the record is a window and not the whole run.
//
// Entries keep their order (oldest first); indices count from the oldest entry still kept. The
// entries themselves sit in a deque, so dropping the oldest is cheap and a reference to a kept
// entry stays valid while newer ones arrive until that entry itself is dropped.
#pragma once

#include <cstddef>
#include <deque>
#include <utility>

namespace pw {

template <class T>
class BoundedHistory {
public:
    using value_type = T;
    using const_iterator = typename std::deque<T>::const_iterator;
    using const_reverse_iterator = typename std::deque<T>::const_reverse_iterator;
    using reverse_iterator = typename std::deque<T>::reverse_iterator;

    // Enough for any test or a person reading a run's last minutes; small enough that a game
    // left running keeps its memory flat (a few thousand entries of a few hundred bytes).
    static constexpr std::size_t kDefaultCapacity = 4096;

    BoundedHistory() = default;
    explicit BoundedHistory(std::size_t capacity) : capacity_(capacity ? capacity : 1) {}

    // Adds `entry` as the newest, letting the oldest go when the history is full.
    void push_back(T entry) {
        if (entries_.size() == capacity_) {
            entries_.pop_front();
            ++dropped_;
        }
        entries_.push_back(std::move(entry));
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::size_t capacity() const { return capacity_; }
    // Entries let go to keep within the capacity since the history began (or was cleared).
    std::size_t dropped() const { return dropped_; }

    const T& operator[](std::size_t i) const { return entries_[i]; }
    const T& front() const { return entries_.front(); }
    const T& back() const { return entries_.back(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const_reverse_iterator rbegin() const { return entries_.rbegin(); }
    const_reverse_iterator rend() const { return entries_.rend(); }
    // The owner may amend a kept entry (a play's end is filled in when it ends).
    reverse_iterator rbegin() { return entries_.rbegin(); }
    reverse_iterator rend() { return entries_.rend(); }

    void clear() {
        entries_.clear();
        dropped_ = 0;
    }

private:
    std::deque<T> entries_;
    std::size_t capacity_ = kDefaultCapacity;
    std::size_t dropped_ = 0;
};

}  // namespace pw
