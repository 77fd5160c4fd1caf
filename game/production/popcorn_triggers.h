// The trigger volumes that route popped corn from the plate into the box: the plate edge and the
// slides mark it for the box, the box collects it, the box floor and the destroyers remove it.
#pragma once

#include "engine/core/component.h"

namespace pw {

// The plate edge: popped corn leaving the plate is bound for the box and leaves the pop list.
class EdgeController : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

// A slide: marks popped corn for the box; the pop list is not touched.
class SlideTriggerScript : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

// The game's collector volume (the engine's box-shaped collider is CuboidCollider): popped corn
// entering it becomes a child of this object.
class BoxCollider : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

// The box floor: destroys corn bound for the box.
class BoxDestroy : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

// Removes whatever enters, dropping it from the pop list first.
//
// A volume has an edge, and a fast rod flings corn off the plate far past any edge: such a body
// falls for ever, a live object and a physics body that no player sees. With `sweepBelow` the
// destroyer also removes, every `kSweepSeconds`, each free (non-kinematic) body that has fallen
// below its own height, wherever it is across.
class DestroyerController : public Component {
public:
    static constexpr float kSweepSeconds = 1.0f;

    bool sweepBelow = false;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void DescribeFields(FieldWriter& out) const override;

private:
    void SweepBelow();
};

}  // namespace pw
