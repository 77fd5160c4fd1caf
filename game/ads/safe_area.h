// Fits a UI rectangle to the screen's safe area (the part no notch or rounded corner covers) by
// setting its anchors once, when it is created; later changes of orientation are not followed.
// Put it on a full-screen rectangle at the top of a canvas and lay the panel out inside it.
#pragma once

#include "engine/core/component.h"

namespace pw {

class SafeArea final : public Component {
public:
    void Awake() override;
};

}  // namespace pw
