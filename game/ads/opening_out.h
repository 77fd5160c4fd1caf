// The opening image laid over the game scene at every load: fully shown for half a second, faded
// out over 0.35 s, and its overlay object removed at 1 s, so the hand-over from the opening scene
// (and each level reload) shows no empty first frames.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/ui/image.h"

namespace pw {

class OpeningOut final : public Component {
public:
    static constexpr float kRemoveAfter = 1.0f;
    static constexpr float kFadeSeconds = 0.35f;

    Ref<Image> openingImage;
    WaitForSeconds wait{0.5f};  // before the image starts to fade

    void Start() override;

    void DescribeFields(FieldWriter& out) const override;

private:
    Routine FadeOut();
};

}  // namespace pw
