// Drawn UI elements: colour and raycast flag; see graphic.h. Also the small widgets whose only
// code is clamping (image fill, canvas group alpha).
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/field_writer.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace pw {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

void Image::set_fillAmount(float f) { fillAmount_ = std::clamp(f, 0.0f, 1.0f); }

void CanvasGroup::set_alpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

GroupState GroupStateOf(const GameObject& object) {
    GroupState s;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            s.alpha *= g->alpha();
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return s;
}

void Graphic::DescribeFields(FieldWriter& out) const {
    out.Field("color", color_);
    out.Field("raycastTarget", raycastTarget);
}

}  // namespace pw
