// The opening picture laid over the game scene at every load (the opening scene's own: its title
// and corn, so the hand-over shows no cut): fully shown for half a second, faded out as a whole
// over 0.35 s, and its overlay object removed at 1 s, so the hand-over from the opening scene
// (and each level reload) shows no empty first frames.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace pw {

class OpeningOut final : public Component {
public:
    static constexpr float kRemoveAfter = 1.0f;
    static constexpr float kFadeSeconds = 0.35f;

    Ref<Image> openingImage;       // faded alone when there is no group
    Ref<CanvasGroup> openingGroup;  // the whole picture, faded together
    WaitForSeconds wait{0.5f};  // before the image starts to fade

    void Start() override;

    void DescribeFields(FieldWriter& out) const override;

private:
    Routine FadeOut();
};

}  // namespace pw
