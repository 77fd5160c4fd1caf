// The game is laid out for a portrait phone: on a screen wider than it is tall (a phone turned on
// its side, a landscape browser window) it shows its prompt, which covers the game and asks the
// player to turn the phone upright, and hides it again once the screen is portrait.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_writer.h"
#include "engine/core/object.h"

namespace pw {

class PortraitPrompt final : public Component {
public:
    Ref<GameObject> prompt;

    static bool IsLandscape();

    void Awake() override { Follow(); }
    void LateUpdate() override { Follow(); }

    void DescribeFields(FieldWriter& out) const override { out.Field("prompt", prompt); }

private:
    void Follow();
};

}  // namespace pw
