// JSON mapping of LevelData.
#include "game/foundation/level_data.h"

#include "game/foundation/json_fields.h"

namespace pw {

OrderedFloatJson LevelData::ToJson() const {
    OrderedFloatJson json = OrderedFloatJson::object();
    json["cornAmount"] = cornAmount;
    json["collectedCorn"] = collectedCorn;
    return json;
}

// TakeRefused comes after the last Read, so the returned list covers both keys. The key texts must
// match those in ToJson for a saved value to find its member again.
std::vector<std::string> LevelData::ApplyJson(const FloatJson& object) {
    JsonFieldReader reader(object);
    reader.Read("cornAmount", cornAmount);
    reader.Read("collectedCorn", collectedCorn);
    return reader.TakeRefused();
}

}  // namespace pw
