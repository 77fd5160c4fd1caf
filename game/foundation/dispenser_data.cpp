// JSON mapping of DispenserData (used for its editor data file).
#include "game/foundation/dispenser_data.h"

#include "game/foundation/json_fields.h"

namespace pw {

OrderedFloatJson DispenserData::ToJson() const {
    OrderedFloatJson json = OrderedFloatJson::object();
    json["waitTime"] = waitTime;
    json["cornPrefabs"] = cornPrefabs;
    return json;
}

std::vector<std::string> DispenserData::ApplyJson(const FloatJson& object) {
    JsonFieldReader reader(object);
    reader.Read("waitTime", waitTime);
    reader.Read("cornPrefabs", cornPrefabs);
    return reader.TakeRefused();
}

}  // namespace pw
