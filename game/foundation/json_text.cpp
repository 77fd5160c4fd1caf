// Whitespace removal for valid JSON texts.
#include "game/foundation/json_text.h"

namespace pw {

std::string CompactJsonText(std::string_view json) {
    std::string out;
    out.reserve(json.size());
    bool inString = false;
    bool escaped = false;
    // One pass with two flags. In {"a": "x\" y"} the backslash sets escaped, so the quote after it
    // does not end the string and the space before y is kept, while the space after the colon is
    // dropped.
    for (const char c : json) {
        if (inString) {
            out += c;
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
            out += c;
        } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            out += c;
        }
    }
    return out;
}

}  // namespace pw
