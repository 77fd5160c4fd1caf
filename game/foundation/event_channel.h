// Event channels: shared assets through which components announce things without holding
// references to one another, and the listener components that hear them.
//
// A channel keeps its listeners in order of registration and notifies them in reverse order, the
// one registered last first; registering a listener twice keeps the first registration. A raise
// follows the engine's listener list (engine/base/listener_list.h): a listener that registers
// during a raise is not notified until the next raise; one that unregisters during a raise
// (itself or another one) is not called by it any more, and nobody else is skipped or hears
// twice.
//
// Channels are not scene objects; they live in the run's channel registry (channel_registry.h),
// so listeners hold a plain pointer to theirs. A listener registers when it is enabled and
// unregisters when it is disabled, which the engine also does before destruction, on
// deactivation and on scene unload: after a reload only the new scene's listeners are registered.
#pragma once

#include <cstddef>
#include <string>

#include "engine/base/listener_list.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/response_list.h"
#include "engine/platform/log.h"
#include "game/foundation/asset_fields.h"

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
        listeners_.Raise([&](const Ref<Listener>& entry) {
            if (Listener* listener = entry.get()) listener->OnEventRaised(payload...);
        });
    }

    void RegisterListener(Listener& listener) {
        if (listeners_.Contains(Is(listener))) return;
        listeners_.Add(Ref<Listener>(&listener));
    }
    void UnregisterListener(Listener& listener) { listeners_.RemoveFirst(Is(listener)); }

    std::size_t listenerCount() const { return listeners_.liveCount(); }

private:
    static auto Is(const Listener& listener) {
        return [&listener](const Ref<Listener>& entry) { return entry.get() == &listener; };
    }

    ListenerList<Ref<Listener>> listeners_{RaiseOrder::NewestFirst};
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

    void DescribeFields(FieldWriter& out) const override {
        out.Field("Event", Event);
        out.Field("Response", Response);
    }
};

}  // namespace pw
