// Blend-shape weights of a deformable mesh (for example a popcorn piece puffing up), each from 0
// to 100. The renderer morphs the mesh named by the MeshRenderer on the same object.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_writer.h"

namespace pw {

class BlendShapes final : public Component {
public:
    explicit BlendShapes(int count = 1) : weights_(static_cast<size_t>(std::max(count, 0)), 0.0f) {}

    int count() const { return static_cast<int>(weights_.size()); }
    // An index outside [0, count) reads 0 and is ignored when written.
    float GetBlendShapeWeight(int index) const {
        return index >= 0 && index < count() ? weights_[static_cast<size_t>(index)] : 0.0f;
    }
    void SetBlendShapeWeight(int index, float weight) {
        if (index >= 0 && index < count()) weights_[static_cast<size_t>(index)] = std::clamp(weight, 0.0f, 100.0f);
    }

    void DescribeFields(FieldWriter& out) const override {
        out.Field("weights", weights_);
    }

private:
    std::vector<float> weights_;
};

}  // namespace pw
