// Response lists: ordered lists of bound calls, the way a level editor binds a button's click or
// an event listener's response. An entry is a target handle and a method, optionally with a fixed
// argument. Invoking calls the entries in order; an entry whose target was destroyed is skipped
// and logged. Entries hold handles, so Instantiate redirects them like any other field.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace pw {

void LogSkippedResponse(const std::string& label);

template <class... Args>
class ResponseList {
public:
    // A method taking the invoke's arguments.
    template <class T>
    void Add(Ref<T> target, void (T::*method)(Args...), std::string label = {}) {
        entries_.push_back({Ref<Object>(target), [method](Object& o, Args... a) {
                                (static_cast<T&>(o).*method)(a...);
                            },
                            std::move(label)});
    }
    // A method taking one fixed argument, set when binding (the invoke's arguments are dropped).
    template <class T, class P, class V>
    void AddWithArgument(Ref<T> target, void (T::*method)(P), V fixed, std::string label = {}) {
        entries_.push_back({Ref<Object>(target), [method, fixed](Object& o, Args...) {
                                (static_cast<T&>(o).*method)(fixed);
                            },
                            std::move(label)});
    }
    // A method taking no arguments, whatever the list carries.
    template <class T>
    void AddNoArgs(Ref<T> target, void (T::*method)(), std::string label = {}) {
        entries_.push_back({Ref<Object>(target), [method](Object& o, Args...) { (static_cast<T&>(o).*method)(); },
                            std::move(label)});
    }

    void Invoke(Args... args) const {
        // A response may change the list (or destroy its owner): run over a copy.
        const std::vector<Entry> entries = entries_;
        for (const Entry& e : entries) {
            Object* target = e.target.get();
            if (!target) {
                LogSkippedResponse(e.label);
                continue;
            }
            e.call(*target, args...);
        }
    }

    // Each bound call's target and label, in order, for tools that show the wiring.
    template <class Visit>
    void ForEachEntry(Visit visit) const {
        for (const Entry& e : entries_) visit(e.target, e.label);
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        Ref<Object> target;
        std::function<void(Object&, Args...)> call;
        std::string label;
    };
    std::vector<Entry> entries_;
};

}  // namespace pw
