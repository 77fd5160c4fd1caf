// Coloured lines in the engine log: the message wrapped in a rich-text colour tag, which the
// on-screen console and any rich-text log viewer show in that colour.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace pw {

class OVDebug {
public:
    OVDebug() = delete;
    // "<color=#RRGGBB>message</color>"
    static void Log(std::string_view message, const Vec4& color);
    // "<color=TEXT>message</color>", the colour given as text ("red", "#FF8800").
    static void Log(std::string_view message, std::string_view color);
};

}  // namespace pw
