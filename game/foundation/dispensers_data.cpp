// JSON mapping of DispensersData.
#include "game/foundation/dispensers_data.h"

#include "game/foundation/json_fields.h"

namespace pw {

OrderedFloatJson DispensersData::ToJson() const {
    OrderedFloatJson json = OrderedFloatJson::object();
    json["dispenserLevels"] = dispenserLevels;
    return json;
}

std::vector<std::string> DispensersData::ApplyJson(const FloatJson& object) {
    JsonFieldReader reader(object);
    // The list takes the length found in the JSON: [2,1] leaves two levels, not six, so code
    // reading it must check the size.
    reader.Read("dispenserLevels", dispenserLevels);
    return reader.TakeRefused();
}

}  // namespace pw
