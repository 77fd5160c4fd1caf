// Writing one of the program's JSON outputs (a report, a scene dump) to a file the user named.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace pw {

// Indented text and a final line break; false when the file cannot be written.
bool WriteJsonFile(const std::string& path, const nlohmann::ordered_json& json);

}  // namespace pw
