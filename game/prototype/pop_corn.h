// A counted piece of the prototype: every body entering its trigger volume (or every trigger volume
// it enters) adds one to the score, whatever the body's tag, once per entry; hitting a body tagged
// "Dest" removes the piece.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/prototype/manager_gecici.h"

namespace pw {

class PopCorn final : public Component {
public:
    Ref<Manager_Gecici> Referans_Kod1;  // found on "Managers" before the first frame

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(Collider& other) override;

    void DescribeFields(FieldWriter& out) const override;
};

}  // namespace pw
