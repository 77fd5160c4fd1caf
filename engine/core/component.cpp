/*
 * Passes a component's enabled state, routines and delayed calls on to the current runtime.
 * Routines start in its scheduler, which is handed routines_ to keep this component's slots.
 * Delayed calls join one list in the runtime, tagged with their owner so that CancelInvoke can
 * find them.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"

namespace pw {

// Of this class's own fields only the enabled flag is copied: the copy starts on no object, not
// awoken and with no routines.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::set_enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The flag is already stored, so a component not yet awoken keeps the new value without the
    // runtime being told.
    if (!Runtime::Exists() || !gameObject_ || gameObject_->isTemplate() || !awoken_ || destroyPending_) return;
    Runtime& rt = Runtime::Current();
    if (value && gameObject_->activeInHierarchy())
        rt.EnableComponent(*this);
    else if (!value)
        rt.DisableComponent(*this);
}

void Component::StartRoutine(Routine routine) {
    if (!gameObject_) {
        Log::Warning("StartRoutine ignored: the component is on no object");
        return;
    }
    if (!gameObject_->activeInHierarchy() || gameObject_->isTemplate()) {
        Log::Warning("StartRoutine ignored: '" + gameObject_->name() + "' is not active");
        return;
    }
    Runtime::Current().routines().Start(routines_, std::move(routine));
}

void Component::StopAllRoutines() {
    // Stop copies the list first: stopping edits routines_.
    const std::vector<uint32_t> slots = routines_;
    for (uint32_t s : slots) Runtime::Current().routines().Stop(s);
}

int Component::RunningRoutineCount() const { return static_cast<int>(routines_.size()); }

void Component::Invoke(std::function<void()> call, float delaySeconds) {
    InvokeRepeating(std::move(call), delaySeconds, 0.0f);
}

void Component::InvokeRepeating(std::function<void()> call, float delaySeconds, float rateSeconds) {
    Runtime& rt = Runtime::Current();
    Runtime::DelayedCall d;
    d.due = rt.frameTimeTicks() + SecondsToTicks(delaySeconds);
    // A rate of zero marks a call that runs once, which is what Invoke passes.
    d.rate = rateSeconds > 0 ? SecondsToTicks(rateSeconds) : 0;
    d.seq = rt.delayedSeq_++;
    d.frame = rt.frameCount();
    d.owner = Ref<Component>(this);
    d.call = std::move(call);
    rt.delayed_.push_back(std::move(d));
}

void Component::CancelInvoke() {
    Runtime& rt = Runtime::Current();
    // Entries are emptied, not erased, so the list keeps its size and order.
    for (auto& d : rt.delayed_)
        if (d.owner.get() == this) d.call = nullptr;
}

}  // namespace pw
