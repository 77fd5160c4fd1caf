// Event channels: shared assets through which components announce things without holding
// references to one another, and the listener components that hear them.
//
// A channel keeps its listeners in order of registration and notifies them in reverse order, the
// one registered last first. The walk goes by position from the count taken at the start of the
// raise, so a listener that registers during a raise lands above that count and is not notified
// until the next raise. A listener that unregisters during a raise (itself or another one) leaves
// an empty slot behind instead of shifting the others: nobody is skipped, nobody hears twice, and
// a listener removed before its turn is not called. The empty slots are dropped when the
// outermost raise ends.
//
// Channels are not scene objects; they live in the run's channel registry (channel_registry.h),
// so listeners hold a plain pointer to theirs. A listener registers when it is enabled and
// unregisters when it is disabled, which the engine also does before destruction, on
// deactivation and on scene unload: after a reload only the new scene's listeners are registered.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/response_list.h"
#include "engine/platform/log.h"

namespace pw {

// What every channel kind shares, so the registry can hold them together.
class EventChannelBase {
public:
    explicit EventChannelBase(std::string channelName = {}) : name(std::move(channelName)) {}
    virtual ~EventChannelBase() = default;
    EventChannelBase(const EventChannelBase&) = delete;
    EventChannelBase& operator=(const EventChannelBase&) = delete;

    virtual const char* KindName() const = 0;

    std::string name;
};

template <class Listener, class... Payload>
class EventChannel : public EventChannelBase {
public:
    using EventChannelBase::EventChannelBase;

    void Raise(Payload... payload) {
        ++raiseDepth_;
        const std::size_t n = listeners_.size();
        for (std::size_t i = n; i-- > 0;) {
            // Looked up anew at each step: a response may have emptied this slot.
            Listener* listener = listeners_[i].get();
            if (listener) listener->OnEventRaised(payload...);
        }
        if (--raiseDepth_ == 0 && holes_) DropHoles();
    }

    void RegisterListener(Listener& listener) {
        for (const Ref<Listener>& entry : listeners_) {
            if (entry.get() == &listener) return;
        }
        listeners_.push_back(Ref<Listener>(&listener));
    }

    void UnregisterListener(Listener& listener) {
        for (std::size_t i = 0; i < listeners_.size(); ++i) {
            if (listeners_[i].get() != &listener) continue;
            if (raiseDepth_ > 0) {
                listeners_[i] = Ref<Listener>();
                holes_ = true;
            } else {
                listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
    }

    // The registered listeners in order of registration. During a raise it may hold null entries
    // where listeners unregistered.
    const std::vector<Ref<Listener>>& eventListeners() const { return listeners_; }
    std::size_t listenerCount() const {
        std::size_t live = 0;
        for (const Ref<Listener>& entry : listeners_) live += entry ? 1 : 0;
        return live;
    }

private:
    void DropHoles() {
        std::erase_if(listeners_, [](const Ref<Listener>& entry) { return entry.IsNull(); });
        holes_ = false;
    }

    std::vector<Ref<Listener>> listeners_;
    int raiseDepth_ = 0;
    bool holes_ = false;
};

void LogListenerWithoutChannel(const Component& listener);

// A listener component of one channel kind. `Event` is set by the scene; `Response` is bound by
// the scene to methods of other components and called with the payload.
template <class Self, class Channel, class... Payload>
class EventListener : public Component {
public:
    Channel* Event = nullptr;
    ResponseList<Payload...> Response;

    void OnEnable() override {
        if (Event == nullptr) {
            LogListenerWithoutChannel(*this);
            return;
        }
        Event->RegisterListener(static_cast<Self&>(*this));
    }
    void OnDisable() override {
        if (Event != nullptr) Event->UnregisterListener(static_cast<Self&>(*this));
    }

    void OnEventRaised(Payload... payload) { Response.Invoke(payload...); }
};

}  // namespace pw
