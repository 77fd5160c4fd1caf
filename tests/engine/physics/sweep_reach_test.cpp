// The swept test's reach filter (engine/physics/detail/sweep_reach.h) against Bullet's own swept
// search: every body the search hits with a hit the world keeps must be one the filter lets
// through, over paths that miss, brush and strike spheres, boxes, cylinders, hulls and compounds
// in every pose; and paths that pass wide or only brush are left out, which is the saving.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/detail/bullet.h"
#include "engine/physics/detail/sweep_reach.h"

namespace pw::test {
namespace {

using detail::SweepCanReach;

// The shapes the game builds, with the margins it gives them (boxes and cylinders a fifth of
// their smallest half extent at most), and a compound of two posed children like a machine part.
struct Shapes {
    Shapes() {
        box.setMargin(0.01f);
        sheet.setMargin(0.0008f);
        cylinder.setMargin(0.02f);
        plate.setMargin(0.01f);
        for (const btVector3& p : {btVector3(0.1f, 0.0f, 0.0f), btVector3(-0.1f, 0.05f, 0.02f), btVector3(0.0f, 0.12f, -0.08f),
                                   btVector3(0.03f, -0.06f, 0.1f), btVector3(0.0f, 0.0f, -0.1f)})
            hull.addPoint(p, false);
        hull.recalcLocalAabb();
        hull.setMargin(0.005f);
        btTransform a(btQuaternion(btVector3(0, 1, 0), 0.7f), btVector3(0.4f, 0.1f, 0.0f));
        btTransform b(btQuaternion(btVector3(1, 0, 1).normalized(), 1.1f), btVector3(-0.3f, 0.0f, 0.2f));
        compound.addChildShape(a, &box);
        compound.addChildShape(b, &cylinder);
    }
    btSphereShape sphere{0.085f};
    btBoxShape box{btVector3(0.3f, 0.05f, 0.2f)};
    btBoxShape sheet{btVector3(0.3f, 0.004f, 0.2f)};  // thinner than the solve tells corners apart
    btCylinderShape cylinder{btVector3(0.25f, 0.1f, 0.25f)};
    btCylinderShape plate{btVector3(1.0f, 0.05f, 1.0f)};  // a flat one that pieces slide over
    btConvexHullShape hull;
    btCompoundShape compound{true, 2};
};

struct Candidate {
    explicit Candidate(btCollisionShape* shape, const btTransform& pose) {
        object.setCollisionShape(shape);
        object.setWorldTransform(pose);
    }
    btCollisionObject object;
};

// The world's swept tests throw away a hit whose normal the motion runs into by no more than the
// allowed penetration (0.04 by default): a graze is left to the ordinary contacts.
struct KeptHits : btCollisionWorld::ClosestConvexResultCallback {
    KeptHits(const btVector3& from, const btVector3& to, btScalar allowed)
        : ClosestConvexResultCallback(from, to), allowedPenetration(allowed) {}
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (r.m_hitNormalLocal.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    btScalar allowedPenetration;
};

// Whether Bullet's swept search, with a sphere of `radius` moving from `from` to `to` the way the
// world's swept tests call it (no penetration allowed in the search), finds a hit they keep.
bool BulletHits(btCollisionObject& candidate, const btVector3& from, const btVector3& to, btScalar radius,
                btScalar allowedPenetration) {
    btSphereShape cast(radius);
    const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
    KeptHits result(from, to, allowedPenetration);
    btCollisionWorld::objectQuerySingle(&cast, start, end, &candidate, candidate.getCollisionShape(),
                                        candidate.getWorldTransform(), result, 0);
    return result.hasHit();
}

btVector3 RandomIn(std::mt19937& rng, btScalar half) {
    std::uniform_real_distribution<float> u(-half, half);
    return btVector3(u(rng), u(rng), u(rng));
}

btQuaternion RandomRotation(std::mt19937& rng) {
    std::normal_distribution<float> n(0.0f, 1.0f);
    btQuaternion q(n(rng), n(rng), n(rng), n(rng));
    return q.normalized();
}

TEST(SweepReach, EveryBodyBulletsSweptSearchHitsIsLetThrough) {
    Shapes shapes;
    const struct {
        const char* name;
        btCollisionShape* shape;
        btScalar size;  // about how far the shape reaches from its centre
    } kinds[] = {
        {"sphere", &shapes.sphere, 0.085f},   {"box", &shapes.box, 0.37f}, {"sheet", &shapes.sheet, 0.37f},
        {"cylinder", &shapes.cylinder, 0.37f}, {"plate", &shapes.plate, 1.05f}, {"hull", &shapes.hull, 0.16f},
        {"compound", &shapes.compound, 0.75f},
    };
    std::mt19937 rng(20270101);
    std::uniform_real_distribution<float> radius(0.02f, 0.12f), length(0.0f, 1.2f), unit(0.0f, 1.0f);
    // The world's allowance, and none: a filter that ignores the allowance shows in the second.
    for (const btScalar allowed : {0.04f, 0.0f})
    for (const auto& kind : kinds) {
        int hits = 0, refused = 0, lost = 0;
        std::string firstLost;
        for (int i = 0; i < 10000; ++i) {
            const btTransform pose(RandomRotation(rng), RandomIn(rng, 2.0f));
            Candidate c(kind.shape, pose);
            const btScalar r = radius(rng);
            // Paths through a region a little larger than the shape and the swept sphere, most of
            // them short (a step's motion) and some starting inside the shape.
            const btVector3 from = pose.getOrigin() + RandomIn(rng, kind.size + r + 0.1f);
            btVector3 direction = RandomIn(rng, 1.0f);
            // Half of them nearly level in the shape's frame: sliding over a face or a cap.
            if (unit(rng) < 0.5f) direction = pose.getBasis() * btVector3(direction.x(), 0.1f * direction.y(), direction.z());
            if (direction.length2() < 1e-6f) continue;
            const btVector3 to = from + direction.normalized() * length(rng) * (unit(rng) < 0.5f ? 0.3f : 1.0f);
            const bool hit = BulletHits(c.object, from, to, r, allowed);
            const bool reach = SweepCanReach(c.object, from, to, r, allowed);
            hits += hit;
            refused += !reach;
            if (hit && !reach && lost++ == 0) firstLost = "sample " + std::to_string(i);
        }
        EXPECT_EQ(lost, 0) << kind.name << " allowing " << allowed << ": Bullet hits it, the filter left it out, first at "
                           << firstLost;
        // The samples must show both sides, or they prove nothing about the filter's edge.
        EXPECT_GT(hits, 300) << kind.name << " allowing " << allowed;
        EXPECT_GT(refused, 300) << kind.name << " allowing " << allowed;
    }
}

// Paths either side of a kept hit, each in the shape's own frame, the shape turned and moved:
// what Bullet hits and the world keeps is let through; a path a little wide of it is left out,
// and so is one that only brushes the shape or leaves it, whose hit the world would throw away.
TEST(SweepReach, KeptHitsAreLetThroughAndPathsWideOrBrushingLeftOut) {
    Shapes shapes;
    const btScalar r = 0.0765f;  // a kernel's swept sphere
    const btScalar allowed = 0.04f;  // the world's allowance
    const btTransform pose(btQuaternion(btVector3(0.3f, 1.0f, -0.2f).normalized(), 0.9f), btVector3(1.5f, -0.7f, 2.0f));
    const struct Case {
        const char* name;
        btCollisionShape* shape;
        btVector3 from, to;  // in the shape's frame
        bool kept;           // Bullet hits it and the world keeps the hit
        bool letThrough;
    } cases[] = {
        // The sphere's surface is 0.085 from its centre; with the swept sphere, 0.1615.
        {"at a sphere, slanting", &shapes.sphere, {-0.3f, 0.1f, 0}, {-0.1f, 0.1f, 0}, true, true},
        {"past a sphere, wide", &shapes.sphere, {-0.3f, 0.17f, 0}, {0.3f, 0.17f, 0}, false, false},
        {"past a sphere, brushing it", &shapes.sphere, {-0.12f, 0.155f, 0}, {0.0f, 0.155f, 0}, false, false},
        {"into a sphere it overlaps", &shapes.sphere, {0.15f, 0, 0}, {-0.2f, 0.05f, 0}, true, true},
        {"out of a sphere it overlaps", &shapes.sphere, {0.15f, 0, 0}, {0.5f, 0.05f, 0}, false, false},
        // The box's top face is at 0.05, margin included; its end at 0.3.
        {"onto a box", &shapes.box, {0, 0.5f, 0}, {0.1f, 0, 0}, true, true},
        {"over a box, wide", &shapes.box, {-0.4f, 0.05f + r + 0.01f, 0}, {0.4f, 0.05f + r + 0.01f, 0.1f}, false, false},
        {"along a box, sinking into it", &shapes.box, {-0.2f, 0.05f + r - 0.005f, 0}, {0.2f, 0.05f + r - 0.03f, 0}, false, false},
        {"towards a box, short of it", &shapes.box, {0.6f, 0, 0}, {0.3f + r + 0.03f, 0, 0}, false, false},
        {"towards a box, reaching it", &shapes.box, {0.6f, 0, 0}, {0.3f, 0, 0}, true, true},
        // The cylinder's side is 0.25 from its axis (y), its top at 0.1: its side is looked at by
        // its box only, its caps by their normal too.
        {"at a cylinder", &shapes.cylinder, {0.6f, 0, 0}, {0.2f, 0, 0}, true, true},
        {"beside a cylinder, wide", &shapes.cylinder, {0.25f + r + 0.03f, -0.5f, 0}, {0.25f + r + 0.03f, 0.5f, 0}, false, false},
        {"beside a cylinder, sinking into it", &shapes.cylinder, {0.25f + r - 0.005f, -0.05f, 0}, {0.25f + r - 0.02f, 0.05f, 0}, false, true},
        {"onto a plate", &shapes.plate, {0.2f, 0.4f, 0}, {0.3f, 0, 0.1f}, true, true},
        {"over a plate, sinking into it", &shapes.plate, {-0.3f, 0.05f + r - 0.005f, 0.2f}, {0.3f, 0.05f + r - 0.03f, 0.1f}, false, false},
        {"over a plate's rim, sinking", &shapes.plate, {0.8f, 0.05f + r - 0.005f, 0}, {1.1f, 0.05f + r - 0.03f, 0}, false, true},
        // The compound's box child stands at x = 0.4, turned 0.7 about y: its centre is hit, the
        // space between the children missed, and a child only brushed is left out as a box is.
        {"through a compound's child", &shapes.compound, {0.4f, 0.6f, 0}, {0.4f, -0.6f, 0}, true, true},
        {"between a compound's children", &shapes.compound, {0.05f, 0.8f, -0.45f}, {0.05f, 0.8f, -0.2f}, false, false},
        {"along a compound's box child", &shapes.compound, {0.3f, 0.15f + r - 0.005f, 0}, {0.5f, 0.15f + r - 0.01f, 0}, false, false},
    };
    for (const Case& c : cases) {
        Candidate candidate(c.shape, pose);
        const btVector3 from = pose * c.from, to = pose * c.to;
        EXPECT_EQ(BulletHits(candidate.object, from, to, r, allowed), c.kept) << c.name << " (the case itself)";
        EXPECT_EQ(SweepCanReach(candidate.object, from, to, r, allowed), c.letThrough) << c.name;
    }
}

}  // namespace
}  // namespace pw::test
