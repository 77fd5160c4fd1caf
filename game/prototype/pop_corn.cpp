/*
 * Start caches the score keeper, so a trigger entry costs no lookup; one that comes before Start,
 * or with no manager in the scene, counts nothing.
 */
#include "game/prototype/pop_corn.h"

#include "engine/core/field_writer.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "game/prototype/prototype_names.h"

namespace pw {

void PopCorn::Start() {
    if (GameObject* managers = Runtime::Current().Find(prototype::name::kManagers))
        Referans_Kod1 = Ref<Manager_Gecici>(managers->GetComponent<Manager_Gecici>());
}

void PopCorn::OnTriggerEnter(Collider&) {
    if (Manager_Gecici* score = Referans_Kod1.get()) score->scoreUp();
}

void PopCorn::OnCollisionEnter(Collider& other) {
    // Any other tag leaves the piece where it is.
    if (other.gameObject().CompareTag(prototype::tag::kDest)) Destroy(gameObject());
}

void PopCorn::DescribeFields(FieldWriter& out) const {
    out.Field("Referans_Kod1", Referans_Kod1);
}

}  // namespace pw
