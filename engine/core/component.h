// A component: a behaviour attached to a scene object, called by the engine at the moments of
// its life (see Runtime::Frame for the order). Subclasses override only the moments they use;
// AddComponent notes at compile time which per-step moments a type overrides, so the frame loop
// visits only those components.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace pw {

class GameObject;
class Transform;
class Collider;
class Routine;
class FieldWriter;

// The per-step moments a component type overrides (bit set), see StepMaskOf.
enum StepBits : uint8_t {
    kStepFixedUpdate = 1,
    kStepUpdate = 2,
    kStepLateUpdate = 4,
    // Not a step: the type overrides OnCollisionEnter, so the physics world tracks the solid
    // contacts of its object (contacts nobody listens to cost nothing).
    kHearsCollisions = 8,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool value);
    // Enabled, on an object active in the hierarchy, and created (Awake done).
    bool isActiveAndEnabled() const { return live_; }
    bool hearsCollisions() const { return (steps_ & kHearsCollisions) != 0; }

    // Lifecycle moments.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    // Its object's solid collider (or the rigid body it belongs to) began touching another solid
    // collider in the last physics step.
    virtual void OnCollisionEnter(Collider& /*other*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Names each public field and its value, for the scene dump (engine/core/field_writer.h).
    // Only called when a description is asked for; a type with no public state keeps this one.
    virtual void DescribeFields(FieldWriter& /*out*/) const {}

    // Timed routines owned by this component. Starting runs the routine at once up to its first
    // wait. Routines end when their object is deactivated or destroyed; disabling the component
    // alone does not stop them.
    void StartRoutine(Routine routine);
    void StopAllRoutines();
    int RunningRoutineCount() const;

    // Delayed and repeating calls, owned by this component; they end with it (destroyed) or when
    // cancelled. A repeating call with rate <= 0 runs once.
    void Invoke(std::function<void()> call, float delaySeconds);
    void InvokeRepeating(std::function<void()> call, float delaySeconds, float rateSeconds);
    void CancelInvoke();

    // Copies of this component are made by Instantiate through this function, set by
    // AddComponent<T>: the copy is T's own copy constructor, so every field is copied and every
    // handle inside the copied hierarchy is redirected.
    using Cloner = Component* (*)(const Component&);

protected:
    Component(const Component& other);

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* gameObject_ = nullptr;
    Cloner cloner_ = nullptr;
    uint8_t steps_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;       // OnEnable delivered and OnDisable not yet
    bool started_ = false;
    bool pendingStart_ = false;
    bool destroyPending_ = false;
    uint32_t listIndex_[3] = {0, 0, 0};  // place in the runtime's step lists
    std::vector<uint32_t> routines_;  // scheduler slots of running routines
};

template <class T>
constexpr uint8_t StepMaskOf() {
    uint8_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>) mask |= kStepFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) mask |= kStepUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) mask |= kStepLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), decltype(&Component::OnCollisionEnter)>)
        mask |= kHearsCollisions;
    return mask;
}

}  // namespace pw
