#include "game/prototype/spawner.h"

#include "engine/core/field_writer.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"

namespace pw {

void Spawner::Update() {
    if (Input::GetKeyDown(Key::B)) spawnPackage();
}

void Spawner::spawnPackage() {
    const GameObject* original = package.get();
    const GameObject* at = spawnpoint.get();
    if (!original || !at) return;
    // The copy Instantiate returns, not a lookup of the copy's name: with an earlier copy still
    // in the scene the name would find that one and send it in a second time.
    GameObject& copy = Instantiate(*original, at->transform().position(), QuatIdentity());
    Referans_Kod1 = Ref<Package>(copy.GetComponent<Package>());
    if (Package* p = Referans_Kod1.get()) p->Moveing();
}

void Spawner::DescribeFields(FieldWriter& out) const {
    out.Field("package", package);
    out.Field("spawnpoint", spawnpoint);
    out.Field("Referans_Kod1", Referans_Kod1);
}

}  // namespace pw
