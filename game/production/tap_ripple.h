// The answer to a finger on the machine: where a touch lands on no control, a ring spreads and
// fades there, the boost the touch gives the rod made visible. `rings` is a pool, reused oldest
// first: each a rectangle anchored to its canvas's centre with a canvas group that fades it.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_writer.h"
#include "engine/core/object.h"

namespace pw {


class TapRipple final : public Component {
public:
    static constexpr float kSeconds = 0.45f;
    static constexpr float kStartScale = 0.35f;

    std::vector<Ref<GameObject>> rings;

    void Update() override;

    // The ring shown last, or null before the first.
    GameObject* latest() const;

    void DescribeFields(FieldWriter& out) const override { out.Field("rings", rings); }

private:
    void Spread(GameObject& ring, float age) const;
    std::vector<float> ages_;
    std::size_t next_ = 0;
    int latest_ = -1;
};

}  // namespace pw
