// Swell and puff steps of the kernel's models.
#include "game/production/cornblendshape.h"

#include "engine/core/field_writer.h"
#include "engine/core/game_object.h"
#include "engine/ui/blend_shapes.h"
#include "game/production/corn.h"

namespace pw {

namespace {
constexpr float kStep = 0.02f;
constexpr float kFull = 100.0f;

void SetWeight(const Component& c, float weight) {
    if (BlendShapes* shapes = c.gameObject().GetComponent<BlendShapes>()) shapes->SetBlendShapeWeight(0, weight);
}
}  // namespace

void Cornblendshape::OnEnable() { InvokeRepeating([this] { scale(); }, 0.0f, kStep); }

void Cornblendshape::scale() {
    if (size >= kFull) CancelInvoke();  // this run still goes on
    if (!corn_) corn_ = gameObject().GetComponentInParent<Corn>();
    const Corn* corn = corn_.get();
    if (!corn) {
        // The kernel's Corn is gone (it popped a while ago): nothing left to swell for.
        CancelInvoke();
        return;
    }
    if (corn->popcornTimer <= kSwellBudget) {
        SetWeight(*this, size);
        size += 1.0f;
    }
}

void Popcornblendshape::OnEnable() { InvokeRepeating([this] { scale(); }, 0.0f, kStep); }

void Popcornblendshape::scale() {
    if (size >= kFull) CancelInvoke();
    SetWeight(*this, size);
    size += 1.0f;
}

void Cornblendshape::DescribeFields(FieldWriter& out) const {
    out.Field("size", size);
}

void Popcornblendshape::DescribeFields(FieldWriter& out) const {
    out.Field("size", size);
}

}  // namespace pw
