/*
 * Builds the one-line log text of a design event's custom fields.
 */
#include "sdk/analytics/ov_analytics_abstract.h"

namespace pw {

std::string CustomFieldsText(const OVCustomFields& fields) {
    std::string text = "{";
    for (const auto& [key, value] : fields) {
        if (text.size() > 1) text += ", ";
        // Text is added without the quotes dump() would give it: a = "x" and b = 2 become {a: x,
        // b: 2}.
        text += key + ": " + (value.is_string() ? value.get<std::string>() : value.dump());
    }
    return text + "}";
}

}  // namespace pw
