// The twelve kernel templates, three per merge level. Higher levels pay more per pop and look
// richer; within a level the three differ a little in budget, pay and colour, so that a stream of
// kernels reads as a mix. Kernels go from yellow to amber and popped corn from cream to caramel as
// the level rises.
#include <cmath>

#include "content/templates/machine_layout.h"
#include "content/templates/template_builders.h"
#include "engine/path/path_follower.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/blend_shapes.h"
#include "engine/ui/mesh_renderer.h"
#include "engine/ui/particle_marker.h"
#include "game/foundation/scene_ids.h"
#include "game/production/corn.h"
#include "game/production/cornblendshape.h"

namespace pw::machine {

namespace {

struct KernelTuning {
    float budget;
    float payMultiplier;
    Vec4 kernelColour;
    Vec4 poppedColour;
};

// [level][variant]. The track's heat trigger sets the budget of every kernel it sees; these
// budgets hold for kernels dropped without one.
const KernelTuning kTuning[4][3] = {
    {{3.0f, 1.0f, {0.98f, 0.82f, 0.24f, 1}, {1.00f, 0.97f, 0.88f, 1}},
     {3.2f, 1.2f, {0.97f, 0.78f, 0.22f, 1}, {1.00f, 0.96f, 0.85f, 1}},
     {3.4f, 1.5f, {0.96f, 0.75f, 0.20f, 1}, {1.00f, 0.95f, 0.82f, 1}}},
    {{3.0f, 2.0f, {0.98f, 0.74f, 0.16f, 1}, {1.00f, 0.94f, 0.74f, 1}},
     {3.2f, 2.5f, {0.97f, 0.71f, 0.15f, 1}, {1.00f, 0.93f, 0.71f, 1}},
     {3.4f, 3.0f, {0.96f, 0.68f, 0.14f, 1}, {1.00f, 0.92f, 0.68f, 1}}},
    {{3.0f, 4.0f, {0.97f, 0.64f, 0.14f, 1}, {1.00f, 0.90f, 0.66f, 1}},
     {3.2f, 5.0f, {0.96f, 0.61f, 0.13f, 1}, {1.00f, 0.88f, 0.62f, 1}},
     {3.4f, 6.0f, {0.95f, 0.58f, 0.12f, 1}, {1.00f, 0.86f, 0.58f, 1}}},
    {{3.0f, 8.0f, {0.95f, 0.55f, 0.14f, 1}, {0.99f, 0.82f, 0.56f, 1}},
     {3.2f, 10.0f, {0.93f, 0.52f, 0.13f, 1}, {0.98f, 0.79f, 0.52f, 1}},
     {3.4f, 12.0f, {0.92f, 0.49f, 0.12f, 1}, {0.97f, 0.76f, 0.48f, 1}}},
};}  // namespace

void BuildKernel(GameObject& root, int level, int variant, const ProductionAssets& assets) {
    const KernelTuning& tune = kTuning[level][variant];
    root.set_tag(scene::tag::kPopcorn);
    root.set_layer(kDefaultLayer);

    // Kinematic on the track; the track end makes it dynamic.
    Rigidbody& rb = root.AddComponent<Rigidbody>();
    rb.set_isKinematic(true);
    rb.set_mass(kKernelMass);
    rb.set_linearDamping(0.1f);
    rb.set_angularDamping(0.3f);
    rb.set_friction(0.6f);
    root.AddComponent<SphereCollider>(kKernelRadius);

    PathFollower& follower = root.AddComponent<PathFollower>();
    follower.endOfPath = EndOfPath::Stop;
    follower.speed = 5.0f;

    GameObject& kernel = AddModel(root, "Kernel Model", static_cast<int>(MeshShape::Sphere),
                                  Vec3(2.0f * kKernelRadius), tune.kernelColour);
    kernel.AddComponent<BlendShapes>(1);
    kernel.AddComponent<Cornblendshape>();

    GameObject& popped = AddModel(root, "Popped Model", static_cast<int>(MeshShape::Sphere),
                                  Vec3(2.6f * kKernelRadius), tune.poppedColour);
    popped.AddComponent<BlendShapes>(1);
    popped.AddComponent<Popcornblendshape>();
    popped.SetActive(false);

    GameObject& trail = GameObject::Create("Trail", &root.transform());
    trail.AddComponent<ParticleMarker>("pop trail").playOnEnable = true;
    trail.SetActive(false);

    Corn& corn = root.AddComponent<Corn>();
    corn.popCorn1 = &kernel;
    corn.popCorn2 = &popped;
    corn.rb = &rb;
    corn.cornScript = &corn;
    corn.popcornTimer = tune.budget;
    corn.onPopped = assets.onPopped;
    corn.trail = &trail;
    corn.payMultiplier = tune.payMultiplier;
}

}  // namespace pw::machine
