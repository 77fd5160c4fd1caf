// Fits a UI rectangle to the screen's safe area (the part no notch, rounded corner or home
// indicator covers) by setting its anchors: when it wakes, and again whenever the screen reports
// another safe area (a phone turned, a page that measured its insets late).
// Put it on a full-screen rectangle at the top of a canvas and lay the panel out inside it.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/rect_layout.h"

namespace pw {

class SafeArea final : public Component {
public:
    void Awake() override;
    void LateUpdate() override;

private:
    void Apply();
    AnchorPair applied_;
    bool hasApplied_ = false;
};

}  // namespace pw
