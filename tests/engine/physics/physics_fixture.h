// Shared pieces of the physics tests: a runtime stepping exactly one physics step per frame, and
// small builders for the bodies the tests drop, push and count.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/cuboid_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace pw::test {

// Writes "<own object>+<other collider's object>" for every trigger enter its object hears, and
// may act on it.
class EnterLog : public Component {
public:
    explicit EnterLog(std::vector<std::string>* out, std::function<void(Collider&)> act = {})
        : out_(out), act_(std::move(act)) {}
    void OnTriggerEnter(Collider& other) override {
        out_->push_back(gameObject().name() + "+" + other.gameObject().name());
        if (act_) act_(other);
    }

private:
    std::vector<std::string>* out_;
    std::function<void(Collider&)> act_;
};

// Builders of bodies in the current runtime.
inline GameObject& Floor(const Vec3& center = Vec3(0.0f, -0.5f, 0.0f), const Vec3& size = Vec3(20.0f, 1.0f, 20.0f)) {
    GameObject& go = GameObject::Create("Floor");
    go.transform().SetPosition(center);
    go.AddComponent<CuboidCollider>(size);
    return go;
}

inline GameObject& Ball(const std::string& name, const Vec3& at, float radius = 0.1f, float mass = 1.0f) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(at);
    go.AddComponent<Rigidbody>().set_mass(mass);
    go.AddComponent<SphereCollider>(radius);
    return go;
}

inline GameObject& Volume(const std::string& name, const Vec3& center, const Vec3& size, Transform* parent = nullptr) {
    GameObject& go = GameObject::Create(name, parent);
    go.transform().SetPosition(center);
    go.AddComponent<CuboidCollider>(size).set_isTrigger(true);
    return go;
}

// A runtime that runs exactly one physics step per frame.
struct StepRuntime : Runtime {
    StepRuntime() { set_headlessFrameTime(0.02); }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsWorld& world() { return rt.Module<PhysicsWorld>(); }
    void Steps(int n) { rt.RunFrames(n); }

    StepRuntime rt;
    std::vector<std::string> log;
};

}  // namespace pw::test
