// The seven channel kinds, one per payload type, each with its listener component. They behave
// identically apart from the payload (see event_channel.h).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "game/foundation/event_channel.h"

namespace pw {

// A list of scene transforms passed by reference: listeners see (and may change) the list itself.
using TransformList = std::vector<Ref<Transform>>;

// Channels and listeners refer to each other: a channel takes its listener type as a template
// argument, and a listener's base holds a pointer to its channel. Declaring the listeners first
// breaks that circle.
class VoidEventListener;
class IntEventListener;
class FloatEventListener;
class BoolEventListener;
class TransformEventListener;
class TransformListEventListener;
class Vector3EventListener;

// The payload pack is empty, so Raise() takes no argument and listeners are called as
// OnEventRaised().
class VoidEvent final : public EventChannel<VoidEventListener> {
public:
    using EventChannel::EventChannel;
    // This text appears in dumps and in the registry's mismatch error. The registry tells kinds
    // apart by dynamic_cast, not by this name.
    const char* KindName() const override { return "VoidEvent"; }
};
class IntEvent final : public EventChannel<IntEventListener, std::int32_t> {
public:
    using EventChannel::EventChannel;
    const char* KindName() const override { return "IntEvent"; }
};
class FloatEvent final : public EventChannel<FloatEventListener, float> {
public:
    using EventChannel::EventChannel;
    const char* KindName() const override { return "FloatEvent"; }
};
class BoolEvent final : public EventChannel<BoolEventListener, bool> {
public:
    using EventChannel::EventChannel;
    const char* KindName() const override { return "BoolEvent"; }
};
class TransformEvent final : public EventChannel<TransformEventListener, Ref<Transform>> {
public:
    using EventChannel::EventChannel;
    const char* KindName() const override { return "TransformEvent"; }
};
// The payload is a non-const reference, so Raise needs a list the caller may modify; a temporary
// or a const list does not compile. A change made by one listener is seen by those notified after
// it, which are the ones registered earlier.
class TransformListEvent final : public EventChannel<TransformListEventListener, TransformList&> {
public:
    using EventChannel::EventChannel;
    const char* KindName() const override { return "TransformListEvent"; }
};
class Vector3Event final : public EventChannel<Vector3EventListener, Vec3> {
public:
    using EventChannel::EventChannel;
    const char* KindName() const override { return "Vector3Event"; }
};

// The first argument must be the class itself, because the base casts itself to that type when it
// registers. The payload must repeat the channel's: a different arithmetic type could still
// compile and convert each value silently.
class VoidEventListener final : public EventListener<VoidEventListener, VoidEvent> {};
class IntEventListener final : public EventListener<IntEventListener, IntEvent, std::int32_t> {};
class FloatEventListener final : public EventListener<FloatEventListener, FloatEvent, float> {};
class BoolEventListener final : public EventListener<BoolEventListener, BoolEvent, bool> {};
class TransformEventListener final : public EventListener<TransformEventListener, TransformEvent, Ref<Transform>> {};
class TransformListEventListener final
    : public EventListener<TransformListEventListener, TransformListEvent, TransformList&> {};
class Vector3EventListener final : public EventListener<Vector3EventListener, Vector3Event, Vec3> {};

}  // namespace pw
