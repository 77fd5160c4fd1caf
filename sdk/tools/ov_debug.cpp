/*
 * Both overloads end in one Info line; the Vec4 one turns its colour into "#" text and calls the
 * other.
 */
#include "sdk/tools/ov_debug.h"

#include "engine/platform/log.h"
#include "engine/core/color_utils.h"

namespace pw {

void OVDebug::Log(std::string_view message, const Vec4& color) {
    Log(message, "#" + ColorUtils::FromColor(color));
}

void OVDebug::Log(std::string_view message, std::string_view color) {
    pw::Log::Info("<color=" + std::string(color) + ">" + std::string(message) + "</color>");
}

}  // namespace pw
