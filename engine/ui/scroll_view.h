// A vertical scroll view: a viewport rectangle (this object's) showing part of a taller content
// rectangle. The vertical normalized position is 1 at the top of the content and 0 at the bottom;
// setting it moves the content, which is laid out from the viewport's top edge (anchor and pivot
// at the top). A drag that starts inside the viewport scrolls it; elements of the content are hit
// only inside the viewport.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/response_list.h"

namespace pw {

class RectTransform;

class ScrollView final : public Component {
public:
    ScrollView() = default;

    Ref<RectTransform> content;
    bool vertical = true;
    ResponseList<float> onValueChanged;

    float verticalNormalizedPosition() const { return position_; }
    void set_verticalNormalizedPosition(float n);  // clamped to [0, 1]; moves the content

    // How far the content can move, in canvas units (0 when it fits the viewport).
    float scrollRange() const;
    // A drag by this many canvas units (positive: the finger moved up, the content follows).
    void DragBy(float canvasUnits);

    void Start() override;  // places the content at the current position

    void DescribeFields(FieldWriter& out) const override;

private:
    void Apply();
    float position_ = 1.0f;
};

}  // namespace pw
