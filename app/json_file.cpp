#include "app/json_file.h"

#include <fstream>

namespace pw {

bool WriteJsonFile(const std::string& path, const nlohmann::ordered_json& json) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << json.dump(2) << '\n';
    out.close();  // checked to the close: a full disk may only say so there
    return !out.fail();
}

}  // namespace pw
