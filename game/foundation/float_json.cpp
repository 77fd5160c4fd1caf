// Compact writer for the float JSON types.
#include "game/foundation/float_json.h"

namespace pw {

std::string DumpCompact(const OrderedFloatJson& json) {
    return json.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

}  // namespace pw
