// Registration of the machine's templates, its layer settings and its placement in a level.
#include "content/templates/production_templates.h"

#include <string>

#include "content/templates/machine_layout.h"
#include "content/scenes/asset_names.h"
#include "content/scenes/channel_names.h"
#include "content/templates/template_builders.h"
#include "engine/physics/physics.h"
#include "engine/platform/log.h"
#include "engine/ui/mesh_renderer.h"
#include "game/production/plate_borders.h"

namespace pw::machine {

// The struct holds only the addresses of what `game` hands out by reference. It owns nothing, so
// it is of use only while those assets and channels live.
ProductionAssets GameProductionAssets(GameAssets& game) {
    ProductionAssets a;
    a.dispenserData = &game.assets.Get<DispenserData>(content::assets::kDispenserData);
    a.legData = &game.assets.Get<UpgradeData>(content::assets::kArms);
    a.speedData = &game.assets.Get<UpgradeData>(content::assets::kSpeed);
    a.onPopped = &game.channels.Get<Vector3Event>(content::channels::kPopped);
    a.onUpgradeMade = &game.channels.Get<VoidEvent>(content::channels::kUpgradeMade);
    a.onGateActivated = &game.channels.Get<VoidEvent>(content::channels::kGateActivated);
    a.onGateDeactivated = &game.channels.Get<VoidEvent>(content::channels::kGateDeactivated);
    a.tuning = &game.assets.Get<GameTuning>(content::assets::kGameTuning);
    return a;
}

// Builders that need the assets capture the struct by copy, so the caller's ProductionAssets may
// go out of scope after this call, though the objects it points to may not.
void RegisterProductionTemplates(Runtime& runtime, const ProductionAssets& assets) {
    runtime.RegisterTemplate(kPlatePath, [](GameObject& root) { BuildHotPlate(root); });
    runtime.RegisterTemplate(kRodPath, [assets](GameObject& root) { BuildRod(root, assets); });
    runtime.RegisterTemplate(kRingPath, [](GameObject& root) { BuildRing(root); });
    // Each level brings one dispenser and three kernels: 4 x (1 + 3) = 16 templates, 19 with the
    // plate, rod and ring. The counters are captured by value, since a reference to them would
    // dangle once the loop ends.
    for (int level = 0; level < 4; ++level) {
        runtime.RegisterTemplate(DispenserPath(level),
                                 [assets, level](GameObject& root) { BuildDispenser(root, level, assets); });
        for (int variant = 0; variant < 3; ++variant)
            runtime.RegisterTemplate(KernelPath(level, variant), [assets, level, variant](GameObject& root) {
                BuildKernel(root, level, variant, assets);
            });
    }
}

void ConfigureProductionLayers() {
    Physics::IgnoreLayerCollision(kPoppedLayer, kOpenBorderLayer);
    Physics::IgnoreLayerCollision(kPoppedLayer, scene::layer::kBigCorn);
    // The corn's sensors feel the corn, not the machine standing in them nor one another.
    Physics::IgnoreLayerCollision(scene::layer::kCornSensor, scene::layer::kMachine);
    Physics::IgnoreLayerCollision(scene::layer::kCornSensor, kOpenBorderLayer);
    Physics::IgnoreLayerCollision(scene::layer::kCornSensor, scene::layer::kCornSensor);
    // The ring layer is cut off from every layer but itself, so whatever a ring must still meet
    // has to sit on kRingLayer too.
    for (int layer = 0; layer < 32; ++layer)
        if (layer != kRingLayer) Physics::IgnoreLayerCollision(kRingLayer, layer);
}

namespace {
// The plate's builder names its two walls on its PlateBorders link; read them there.
void AddPlateBorders(PlacedMachine& placed, GameObject& plate) {
    // A plate without the link, or with an empty wall reference, is no error: `borders` just ends
    // up shorter, so check its size before indexing.
    const PlateBorders* link = plate.GetComponent<PlateBorders>();
    if (!link) return;
    for (const Ref<GameObject>& wall : {link->first, link->second})
        if (wall) placed.borders.push_back(wall);
}
}  // namespace

PlacedMachine BuildMachine(Transform& level, const ProductionAssets& assets) {
    // Built in place rather than instantiated, so that the same code fills a level template
    // (whose objects live in template space) and a running scene.
    PlacedMachine placed;
    // The names given here and below are what FindMachine searches for; change them in both places
    // together.
    GameObject& plate = GameObject::Create("Hot Plate", &level);
    BuildHotPlate(plate);
    placed.plate = &plate;
    // Only after BuildHotPlate, which supplies the PlateBorders link that is read here.
    AddPlateBorders(placed, plate);
    GameObject& rod = GameObject::Create("Rod", &level);
    BuildRod(rod, assets);
    placed.rod = &rod;
    // Markers are pushed in number order, so slots[i] is "Slot i". PlaceDispenser relies on that
    // when it indexes by slot number.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        GameObject& marker = GameObject::Create("Slot " + std::to_string(slot), &level);
        marker.transform().SetLocalPosition(SlotPosition(slot));
        // A pale pad that shows where a dispenser can stand. A component, not a child: a slot's
        // children are its dispenser.
        marker.AddComponent<MeshRenderer>(MeshShape::Disc, Vec4(0.82f, 0.60f, 0.42f, 1.0f));
        placed.slots.emplace_back(&marker);
    }
    return placed;
}

PlacedMachine FindMachine(Transform& level) {
    PlacedMachine placed;
    // Only direct children are looked at. A part that is missing or nested deeper leaves its
    // reference empty without a message, and `dispensers` is not filled in at all.
    for (Transform* child : level.children()) {
        GameObject& go = child->gameObject();
        if (go.name() == "Hot Plate") {
            placed.plate = &go;
            AddPlateBorders(placed, go);
        } else if (go.name() == "Rod") {
            placed.rod = &go;
        } else if (go.name().rfind("Slot ", 0) == 0) {
            // The test matches the prefix alone and the number is not parsed, so slots follow
            // child order. Were "Slot 1" moved ahead of "Slot 0" in the level, slots[0] would be
            // the marker of Slot 1.
            placed.slots.emplace_back(&go);
        }
    }
    return placed;
}

PlacedMachine PlaceMachine(Transform& level, const ProductionAssets& assets, const std::vector<int>& dispenserLevels) {
    PlacedMachine placed = BuildMachine(level, assets);
    // Entry i goes to slot i: {2, 0} puts level 2 in slot 0 and level 0 in slot 1, and entries
    // beyond the last slot are dropped. A failed placement still pushes its empty reference, which
    // keeps dispensers[i] in step with slot i, so test each one before use.
    for (size_t i = 0; i < dispenserLevels.size() && i < placed.slots.size(); ++i)
        placed.dispensers.push_back(PlaceDispenser(placed, static_cast<int>(i), dispenserLevels[i]));
    return placed;
}


Ref<GameObject> PlaceDispenser(const PlacedMachine& machine, int slot, int level) {
    // The range is checked before the marker is read, as a negative slot cast to size_t would
    // become a huge index.
    if (slot < 0 || slot >= static_cast<int>(machine.slots.size()) || !machine.slots[static_cast<size_t>(slot)]) {
        Log::Error("machine: no slot " + std::to_string(slot));
        return nullptr;
    }
    // RegisterProductionTemplates provides levels 0 to 3; it must have run before this lookup.
    Ref<GameObject> dispenser = Runtime::Current().LoadTemplate(DispenserPath(level));
    if (!dispenser) {
        Log::Error("machine: no dispenser template for level " + std::to_string(level));
        return nullptr;
    }
    // The dispenser becomes a child of the marker and so moves with it. `machine` is const and
    // does not record it: the caller keeps the returned reference, as PlaceMachine does.
    return &Runtime::Current().Instantiate(*dispenser, &machine.slots[static_cast<size_t>(slot)]->transform());
}

}  // namespace pw::machine
