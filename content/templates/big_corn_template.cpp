#include "content/templates/big_corn_template.h"

#include <cmath>
#include <string>

#include "content/scenes/asset_names.h"
#include "content/templates/machine_layout.h"
#include "content/templates/template_builders.h"
#include "engine/path/path_follower.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/mesh_renderer.h"
#include "game/foundation/rewarded_offer_data.h"
#include "game/foundation/scene_ids.h"
#include "game/production/big_corn_controller1.h"
#include "game/production/corn.h"

namespace pw::content {

namespace {

// The big corn: a sphere of this radius at scale 1 (its full size is the tuning's scale), holding
// popped pieces in a small cloud inside it.
constexpr float kBigCornRadius = 0.09f;
constexpr int kBigCornPieces = 24;
constexpr Vec4 kBigCornColour{0.99f, 0.9f, 0.62f, 1.0f};
constexpr Vec4 kPieceColour{1.0f, 0.95f, 0.82f, 1.0f};

void BuildBigCorn(GameObject& root, const RewardedOfferData& tuning) {
    root.set_layer(scene::layer::kBigCorn);
    // Held still while it grows; the manager lets it fall once it has its size.
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.set_isKinematic(true);
    body.set_mass(0.3f);
    body.set_friction(0.6f);
    root.AddComponent<SphereCollider>(kBigCornRadius);
    GameObject& model = machine::AddModel(root, "Big Corn Model", static_cast<int>(MeshShape::Sphere),
                                          Vec3(2.0f * kBigCornRadius), kBigCornColour);

    BigCornController1& controller = root.AddComponent<BigCornController1>();
    controller.mesh = Ref<MeshRenderer>(*model.GetComponent<MeshRenderer>());
    controller.burstDelay = tuning.bigCornBurstSeconds;
    controller.removeDelay = tuning.bigCornRemoveSeconds;

    // The pieces are popped corn of normal size once loose: inside the grown big corn they carry
    // the inverse of its scale. A golden-angle spiral spreads them through the sphere.
    const float inverse = tuning.bigCornScale > 0.0f ? 1.0f / tuning.bigCornScale : 1.0f;
    for (int i = 0; i < kBigCornPieces; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / kBigCornPieces;
        const float angle = 2.39996f * static_cast<float>(i);
        const float y = 1.0f - 2.0f * t;
        const float ring = std::sqrt(1.0f - y * y);
        const Vec3 offset = 0.6f * kBigCornRadius * Vec3(ring * std::cos(angle), y, ring * std::sin(angle));

        GameObject& piece = GameObject::Create("Piece " + std::to_string(i + 1), &root.transform());
        piece.set_tag(scene::tag::kPopcorn);
        piece.set_layer(scene::layer::kPopped);
        piece.transform().SetLocalPosition(offset);
        piece.transform().SetLocalScale(Vec3(inverse));
        Rigidbody& rb = piece.AddComponent<Rigidbody>();
        rb.set_isKinematic(true);
        rb.set_mass(machine::kKernelMass);
        rb.set_linearDamping(0.1f);
        rb.set_angularDamping(0.3f);
        rb.set_friction(0.6f);
        piece.AddComponent<SphereCollider>(machine::kKernelRadius);
        machine::AddModel(piece, "Popped Model", static_cast<int>(MeshShape::Sphere), Vec3(2.6f * machine::kKernelRadius),
                          kPieceColour);
        // Carried as a kernel would be; the burst takes both off and leaves a loose piece.
        piece.AddComponent<PathFollower>().endOfPath = EndOfPath::Stop;
        Corn& corn = piece.AddComponent<Corn>();
        corn.popbool = true;  // already popped: it never pops or pays again
        corn.rb = &rb;
        piece.SetActive(false);
        controller.Corn.push_back(Ref<GameObject>(piece));
    }
}

}  // namespace

void RegisterBigCornTemplate(Runtime& runtime, GameAssets& game) {
    const RewardedOfferData* tuning = &game.assets.Get<RewardedOfferData>(assets::kRewardedOffers);
    runtime.RegisterTemplate(kBigCornTemplate, [tuning](GameObject& root) { BuildBigCorn(root, *tuning); });
}

}  // namespace pw::content
