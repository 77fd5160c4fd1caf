// The prototype's score keeper: counts the pieces' entries and writes each new score to the log.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace pw {

class Manager_Gecici final : public Component {
public:
    void Start() override { Score = 0; }
    // One more entry: the score goes up by one and its new value is logged.
    void scoreUp();

    int32_t score() const { return Score; }

    void DescribeFields(FieldWriter& out) const override;

private:
    int32_t Score = 0;
};

}  // namespace pw
