/*
 * Serialises a JSON value over whatever the file held; a failed open or write sticks in the
 * stream's state and shows in the result.
 */
#include "app/json_file.h"

#include <fstream>

namespace pw {

bool WriteJsonFile(const std::string& path, const nlohmann::ordered_json& json) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << json.dump(2) << '\n';
    return static_cast<bool>(out.flush());
}

}  // namespace pw
