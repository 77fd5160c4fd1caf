/*
 * Creates scene objects and keeps their ties to the runtime, parent and components consistent.
 * Create gives ownership to the runtime before linking the parent; Attach fills in a component's
 * back pointer, cloner and step mask before announcing it.
 */
#include "engine/core/game_object.h"

#include <stdexcept>

#include "engine/core/runtime.h"

namespace pw {

GameObject::GameObject(std::string name, bool isTemplate) : transform_(std::make_unique<Transform>()), template_(isTemplate) {
    set_name(std::move(name));
    transform_->gameObject_ = this;
    transform_->awoken_ = true;
}

// The copy starts with a null transform_, no collision hearers and default template_ and
// activeInHierarchy_, so transform() is unusable until one is supplied.
GameObject::GameObject(const GameObject& other)
    : Object(other), tag_(other.tag_), layer_(other.layer_), activeSelf_(other.activeSelf_) {}

GameObject::~GameObject() {
    // Components go before the transform: their destructors may still look at the object.
    while (!components_.empty()) components_.pop_back();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Runtime& rt = Runtime::Current();
    // A parent's template status wins; buildingTemplate_ decides only for roots.
    const bool isTemplate = parent ? parent->gameObject().isTemplate() : rt.buildingTemplate_;
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), isTemplate));
    GameObject& go = *owned;
    rt.Register(std::move(owned));
    if (parent) {
        go.transform_->parent_ = parent;
        parent->children_.push_back(go.transform_.get());
        go.activeInHierarchy_ = parent->gameObject().activeInHierarchy();
    }
    return go;
}

void GameObject::set_layer(int layer) {
    if (layer < 0 || layer > 31)
        throw std::out_of_range("layer " + std::to_string(layer) + " of '" + name() + "' is outside 0..31");
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* p = transform_->parent();
    // A root counts as having an active parent. Under an inactive parent, SetActive(true) passes
    // false here.
    Runtime::Current().RefreshActive(*this, p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::Attach(std::unique_ptr<Component> c, Component::Cloner cloner, uint8_t steps) {
    c->gameObject_ = this;
    c->cloner_ = cloner;
    c->steps_ = steps;
    if (c->hearsCollisions()) AddCollisionHearer();
    // Taken before the move, which leaves c null.
    Component& ref = *c;
    components_.push_back(std::move(c));
    Runtime::Current().ComponentAttached(ref);
}

}  // namespace pw
