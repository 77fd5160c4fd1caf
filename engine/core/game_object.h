// A scene object: name, tag, layer, active flag, a transform and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/transform.h"

namespace pw {

class Runtime;

class GameObject final : public Object {
public:
    // Creates an object in the current runtime: in the running scene, or inside the template
    // being built when `parent` belongs to one.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;

    Transform& transform() const { return *transform_; }

    const std::string& tag() const { return tag_; }
    void set_tag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }

    int layer() const { return layer_; }
    void set_layer(int layer);  // 0..31; anything else is a checked error

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    bool isTemplate() const { return template_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from pw::Component");
        static_assert(!std::is_same_v<T, Transform>, "every object has exactly one Transform");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& c = *owned;
        Attach(std::move(owned), &CloneAs<T>, StepMaskOf<T>());
        return c;
    }

    // Lookups return nullptr when nothing matches; components pending destruction still count
    // until the end of the frame.
    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) return transform_.get();
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its parent, and so on up.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_.get(); t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether a component of it (enabled or not) overrides OnCollisionEnter: the physics world asks
    // for every touching pair each step, so this is a count kept as components come and go.
    bool hearsCollisions() const { return collisionHearers_ > 0; }
    // Bumped whenever any object's count of collision hearers changes, so the physics world can
    // keep its own per-body note of who listens and refresh it only after such a change.
    static uint64_t collisionHearersVersion() { return hearersVersion_; }

private:
    friend class Runtime;
    friend class Component;
    friend class Transform;
    GameObject(std::string name, bool isTemplate);
    GameObject(const GameObject& other);  // Instantiate's copy: fields only, no components

    template <class T>
    static Component* CloneAs(const Component& c) {
        if constexpr (std::is_copy_constructible_v<T>) {
            return new T(static_cast<const T&>(c));
        } else {
            static_assert(std::is_copy_constructible_v<T>,
                          "components must be copyable so that Instantiate can clone them");
            return nullptr;
        }
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c, Component::Cloner cloner, uint8_t steps);
    void AddCollisionHearer() {
        ++collisionHearers_;
        ++hearersVersion_;
    }
    void RemoveCollisionHearer() {
        --collisionHearers_;
        ++hearersVersion_;
    }

    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t collisionHearers_ = 0;  // components of components_ that hear collisions
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool template_ = false;
    bool destroyPending_ = false;
    bool surviveLoads_ = false;
    size_t runtimeIndex_ = 0;  // place in the runtime's object list
    static inline uint64_t hearersVersion_ = 0;
};

}  // namespace pw
