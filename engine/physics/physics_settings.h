// Project-wide physics settings. They live in the PhysicsWorld module for the whole run; the
// Bullet world built for each scene reads them when it is made.
#pragma once

#include "engine/core/math.h"

namespace pw {

struct PhysicsSettings {
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    // Bounds of the sweep-and-prune broadphase. Bodies outside still collide correctly, but they
    // all share the edge cells of the grid and so pair up with each other: keep the scene inside.
    Vec3 broadphaseMin{-64.0f, -64.0f, -64.0f};
    Vec3 broadphaseMax{64.0f, 64.0f, 64.0f};
    // Contact solver passes per step. Small light bodies on a flat plate settle well with few.
    int solverIterations = 6;
    // A body slower than these for two seconds goes to sleep (until something touches it).
    // Bullet's own defaults (0.8 m/s, 1 rad/s) freeze pieces visibly while they still slide; at
    // these a small piece stops when it is rolling at a few centimetres a second.
    float sleepLinearSpeed = 0.2f;   // m/s
    float sleepAngularSpeed = 0.5f;  // rad/s
    // Trigger-enter bookkeeping; only the benchmark turns it off, to measure what it costs.
    bool reportTriggers = true;
};

}  // namespace pw
