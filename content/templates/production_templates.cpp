// Registration of the machine's templates, its layer settings and its placement in a level.
#include "content/templates/production_templates.h"

#include <string>

#include "content/templates/machine_layout.h"
#include "content/templates/template_builders.h"
#include "engine/physics/physics.h"
#include "engine/platform/log.h"

namespace pw::machine {

void RegisterProductionTemplates(Runtime& runtime, const ProductionAssets& assets) {
    runtime.RegisterTemplate(kPlatePath, [](GameObject& root) { BuildHotPlate(root); });
    runtime.RegisterTemplate(kRodPath, [assets](GameObject& root) { BuildRod(root, assets); });
    runtime.RegisterTemplate(kRingPath, [](GameObject& root) { BuildRing(root); });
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
    for (int layer = 0; layer < 32; ++layer)
        if (layer != kRingLayer) Physics::IgnoreLayerCollision(kRingLayer, layer);
}

PlacedMachine PlaceMachine(Transform& level, const std::vector<int>& dispenserLevels) {
    Runtime& runtime = Runtime::Current();
    PlacedMachine placed;
    if (Ref<GameObject> plate = runtime.LoadTemplate(kPlatePath)) {
        GameObject& p = runtime.Instantiate(*plate, &level);
        placed.plate = &p;
        for (Transform* child : p.transform().children())
            if (child->gameObject().name().rfind("Border", 0) == 0) placed.borders.emplace_back(&child->gameObject());
    } else {
        Log::Error("machine: no template " + std::string(kPlatePath));
    }
    if (Ref<GameObject> rod = runtime.LoadTemplate(kRodPath)) placed.rod = &runtime.Instantiate(*rod, &level);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        GameObject& marker = GameObject::Create("Slot " + std::to_string(slot), &level);
        marker.transform().SetLocalPosition(SlotPosition(slot));
        placed.slots.emplace_back(&marker);
    }
    for (size_t i = 0; i < dispenserLevels.size() && i < placed.slots.size(); ++i)
        placed.dispensers.push_back(PlaceDispenser(placed, static_cast<int>(i), dispenserLevels[i]));
    return placed;
}

Ref<GameObject> PlaceDispenser(const PlacedMachine& machine, int slot, int level) {
    if (slot < 0 || slot >= static_cast<int>(machine.slots.size()) || !machine.slots[static_cast<size_t>(slot)]) {
        Log::Error("machine: no slot " + std::to_string(slot));
        return nullptr;
    }
    Ref<GameObject> dispenser = Runtime::Current().LoadTemplate(DispenserPath(level));
    if (!dispenser) {
        Log::Error("machine: no dispenser template for level " + std::to_string(level));
        return nullptr;
    }
    return &Runtime::Current().Instantiate(*dispenser, &machine.slots[static_cast<size_t>(slot)]->transform());
}

}  // namespace pw::machine
