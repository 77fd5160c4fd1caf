// Hands the plate's two border walls to the game manager before the first frame. The plate comes
// with the level template, which the scene places after its managers were set up, so the walls
// cannot be wired in the scene itself.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace pw {

class PlateBorders : public Component {
public:
    Ref<GameObject> first, second;
    void Start() override;

    void DescribeFields(FieldWriter& out) const override;
};

}  // namespace pw
