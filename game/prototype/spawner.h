// Spawns a fresh package at the spawn point when the B key goes down, and sends it in.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/prototype/package.h"

namespace pw {

class Spawner final : public Component {
public:
    Ref<GameObject> package;     // the box template
    Ref<GameObject> spawnpoint;
    Ref<Package> Referans_Kod1;  // the newest copy's package

    void Update() override;
    void spawnPackage();

    void DescribeFields(FieldWriter& out) const override;
};

}  // namespace pw
