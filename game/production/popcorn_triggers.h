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
class DestroyerController : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace pw
