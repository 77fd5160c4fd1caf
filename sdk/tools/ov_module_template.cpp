/*
 * Builds the text of a module log line and writes it when the debug settings allow.
 */
#include "sdk/tools/ov_module_template.h"

namespace pw {

std::string OVModuleLogText(std::string_view moduleName, std::string_view message) {
    constexpr std::string_view blanks = " \t\r\n";
    // A name of blanks alone has no character to cut from, so it becomes empty and the line starts
    // "[OV ] ".
    const size_t first = moduleName.find_first_not_of(blanks);
    const std::string_view trimmed =
        first == std::string_view::npos ? std::string_view{} : moduleName.substr(first, moduleName.find_last_not_of(blanks) - first + 1);
    return "[OV " + std::string(trimmed) + "] " + std::string(message);
}

void OVModuleLine(LogLevel level, std::string_view moduleName, std::string_view message) {
    if (OVDebugSettings::settings().logEnabled) pw::Log::Write(level, OVModuleLogText(moduleName, message));
}

}  // namespace pw
