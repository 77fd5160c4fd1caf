// A runtime with one object to tween, and a component that runs test code at chosen frame steps.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/runtime.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"

namespace pw::test {

class StepHook : public Component {
public:
    std::function<void()> onUpdate, onLateUpdate;
    void Update() override {
        if (auto f = std::exchange(onUpdate, nullptr)) f();
    }
    void LateUpdate() override {
        if (auto f = std::exchange(onLateUpdate, nullptr)) f();
    }
};

class TweenTest : public ::testing::Test {
protected:
    Runtime rt;
    GameObject& go = GameObject::Create("Tweened");
    Transform& tf = go.transform();
    TweenSystem& tweens = TweenSystem::Get();

    // Frames until `done` holds, at most `limit`; returns how many ran (limit + 1 if never).
    int FramesUntil(const std::function<bool()>& done, int limit = 10000) {
        for (int i = 1; i <= limit; ++i) {
            rt.RunFrames(1);
            if (done()) return i;
        }
        return limit + 1;
    }
};

inline void ExpectVec3Near(const Vec3& a, const Vec3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace pw::test
