// The rings that answer a finger on the machine (see TapRipple), on a canvas under every panel.
#pragma once

namespace pw::content {

void AddTapRipples();

}  // namespace pw::content
