// JSON mapping of PlatformSettings (used for its editor data file).
#include "game/foundation/platform_settings.h"

#include "game/foundation/json_fields.h"

namespace pw {

OrderedFloatJson PlatformSettings::ToJson() const {
    OrderedFloatJson json = OrderedFloatJson::object();
    json["socialAppId"] = socialAppId;
    return json;
}

std::vector<std::string> PlatformSettings::ApplyJson(const FloatJson& object) {
    JsonFieldReader reader(object);
    reader.Read("socialAppId", socialAppId);
    return reader.TakeRefused();
}

}  // namespace pw
