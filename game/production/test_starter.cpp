// Heat budgets by arrival order.
#include "game/production/test_starter.h"

#include "engine/core/field_writer.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/foundation/scene_ids.h"
#include "game/production/corn.h"

namespace pw {

void TestStarter::OnTriggerEnter(Collider& other) {
    GameObject& body = other.gameObject();
    if (!body.CompareTag(scene::tag::kPopcorn) || body.layer() == scene::layer::kPopped) return;
    Corn* corn = body.GetComponent<Corn>();
    if (!corn) return;
    // The count before this kernel sets its budget: the first gets 3.0, the second 3.05 and the
    // twenty-first 3.0 + 0.05 * 20 = 4.0.
    corn->popcornTimer = 3.0f + 0.05f * static_cast<float>(multiplier);
    // Counted only after every check has passed, so bodies turned away leave no gap in the
    // budgets.
    ++multiplier;
}

void TestStarter::DescribeFields(FieldWriter& out) const {
    out.Field("multiplier", multiplier);
}

}  // namespace pw
