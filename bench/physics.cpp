// Physics step cost on the hot-plate scenario (tests/support/plate_scenario.h), for 150, 500
// and 1000 small spheres:
//  - BM_PlateStep: one headless frame of exactly one physics step through our layer (rod turned
//    by its component, pose write-back, trigger bookkeeping), against a plain Bullet world set up
//    the stock way (default collision configuration, dbvt broadphase, default solver) holding the
//    same bodies. Each iteration steps both, one after the other, so they share the conditions.
//    Counters also give the touching pairs per step and our cost per touching pair.
//  - BM_TriggerBookkeeping: our step with trigger bookkeeping against our step without it.
// Both worlds first run 3 s of game time so the spheres have landed and the rod has a pile to push.
// Times are the thread's CPU time, so other work on the machine does not land in either side.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/bench_util.h"
#include "engine/core/runtime.h"
#include "engine/physics/detail/bullet.h"
#include "engine/physics/physics_world.h"
#include "tests/support/plate_scenario.h"

namespace pw {
namespace {

using scenarios::Plate;
// Both sides run on this thread: its CPU time is what each side cost, whatever else the machine runs.
using Clock = bench::ThreadCpuClock;

constexpr float kDt = 0.02f;
constexpr float kRodSpeed = 1.5f;
constexpr int kWarmUpSteps = 150;

// The same bodies in a Bullet world made the way Bullet's own examples make one.
class StockWorld {
public:
    explicit StockWorld(int spheres)
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_),
          plateShape_(btVector3(Plate::kRadius, 0.5f * Plate::kThickness, Plate::kRadius)),
          wallShape_(detail::ToBt(Plate::WallSize() * 0.5f)),
          rodShape_(detail::ToBt(Plate::RodSize() * 0.5f)),
          triggerShape_(detail::ToBt(Plate::TriggerSize() * 0.5f)),
          sphereShape_(Plate::kSphereRadius) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        AddStatic(plateShape_, detail::ToBt(Plate::PlateCenter(), QuatIdentity()));
        for (int i = 0; i < Plate::kWallSegments; ++i)
            AddStatic(wallShape_, detail::ToBt(Plate::WallPosition(i), Plate::WallRotation(i)));
        rod_ = AddStatic(rodShape_, detail::ToBt(Plate::RodCenter(), QuatIdentity()));
        rod_->setCollisionFlags(rod_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rod_->setActivationState(DISABLE_DEACTIVATION);
        btRigidBody* trigger = AddStatic(triggerShape_, detail::ToBt(Plate::TriggerCenter(), QuatIdentity()));
        trigger->setCollisionFlags(trigger->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        btVector3 inertia;
        sphereShape_.calculateLocalInertia(Plate::kSphereMass, inertia);
        for (int i = 0; i < spheres; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(Plate::kSphereMass, nullptr, &sphereShape_, inertia);
            info.m_startWorldTransform = detail::ToBt(Plate::SpherePosition(i), QuatIdentity());
            info.m_linearDamping = Plate::kSphereLinearDamping;
            info.m_angularDamping = Plate::kSphereAngularDamping;
            bodies_.push_back(std::make_unique<btRigidBody>(info));
            world_.addRigidBody(bodies_.back().get());
        }
    }
    ~StockWorld() {
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
    }

    int contactPairs() {
        int pairs = 0;
        for (int i = 0; i < dispatcher_.getNumManifolds(); ++i)
            pairs += dispatcher_.getManifoldByIndexInternal(i)->getNumContacts() > 0;
        return pairs;
    }

    void Step() {
        angle_ += kRodSpeed * kDt;
        rod_->setWorldTransform(
            detail::ToBt(Plate::RodCenter(), glm::angleAxis(static_cast<float>(angle_), Vec3(0.0f, 1.0f, 0.0f))));
        world_.stepSimulation(kDt, 1, kDt);
    }

private:
    btRigidBody* AddStatic(btCollisionShape& shape, const btTransform& pose) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &shape);
        info.m_startWorldTransform = pose;
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        world_.addRigidBody(bodies_.back().get());
        return bodies_.back().get();
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btCylinderShape plateShape_;
    btBoxShape wallShape_, rodShape_, triggerShape_;
    btSphereShape sphereShape_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    btRigidBody* rod_ = nullptr;
    double angle_ = 0.0;
};

// Our layer: one runtime with the scenario, one physics step per frame.
struct OurWorld {
    explicit OurWorld(int spheres, bool triggers = true) {
        runtime.Module<PhysicsWorld>().set_reportTriggers(triggers);
        scenarios::BuildPlateScene(spheres, kRodSpeed);
    }
    void Step() { runtime.Frame(kDt); }
    int contactPairs() { return runtime.Module<PhysicsWorld>().contactPairCount(); }
    Runtime runtime;
};

template <class A, class B>
void Compare(benchmark::State& state, A& ours, B& reference) {
    for (int i = 0; i < kWarmUpSteps; ++i) {
        ours.Step();
        reference.Step();
    }
    double oursNs = 0, referenceNs = 0, contacts = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        ours.Step();
        auto t1 = Clock::now();
        reference.Step();
        auto t2 = Clock::now();
        const double a = std::chrono::duration<double, std::nano>(t1 - t0).count();
        oursNs += a;
        referenceNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        state.SetIterationTime(a * 1e-9);
        contacts += ours.contactPairs();
    }
    const double n = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    // Denser piles touch more neighbours per sphere: the cost per touching pair shows whether
    // the step itself scales.
    state.counters["contact_pairs"] = contacts / n;
    state.counters["us_per_contact_pair"] = contacts > 0 ? oursNs / contacts * 1e-3 : 0.0;
    state.counters["us_per_step"] = oursNs / n * 1e-3;
    state.counters["reference_us_per_step"] = referenceNs / n * 1e-3;
    state.counters["ratio"] = referenceNs > 0 ? oursNs / referenceNs : 0.0;
}

void BM_PlateStep(benchmark::State& state) {
    const int spheres = static_cast<int>(state.range(0));
    OurWorld ours(spheres);
    StockWorld stock(spheres);
    Compare(state, ours, stock);
}
BENCHMARK(BM_PlateStep)->Arg(150)->Arg(500)->Arg(1000)->Iterations(500)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Two runtimes cannot be current at once, so the variants run in turn, each in a fresh runtime.
// The one that runs second gets a heap and caches the first one left behind, which is worth a few
// per cent either way, so the order alternates (with, without; without, with) over an even number
// of rounds and neither variant always goes first; eight rounds, as load on a shared machine
// swings either side by several per cent from one run to the next.
void BM_TriggerBookkeeping(benchmark::State& state) {
    const int spheres = static_cast<int>(state.range(0));
    // Bookkeeping does not change the motion, so both variants step through the same states.
    auto run = [&](bool triggers, int steps) {
        OurWorld world(spheres, triggers);
        for (int i = 0; i < kWarmUpSteps; ++i) world.Step();
        auto t0 = Clock::now();
        for (int i = 0; i < steps; ++i) world.Step();
        return std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / steps;
    };
    double with = 0, without = 0;
    int rounds = 0;
    for (auto _ : state) {
        if (rounds % 2 == 0) {
            with += run(true, 200);
            without += run(false, 200);
        } else {
            without += run(false, 200);
            with += run(true, 200);
        }
        ++rounds;
        state.SetIterationTime(with / rounds * 1e-9);
    }
    state.counters["us_per_step"] = with / rounds * 1e-3;
    state.counters["without_us_per_step"] = without / rounds * 1e-3;
    state.counters["ratio"] = without > 0 ? with / without : 0.0;
}
BENCHMARK(BM_TriggerBookkeeping)->Arg(500)->Iterations(8)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pw

BENCHMARK_MAIN();
