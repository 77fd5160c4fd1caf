// Whitespace removal that keeps a JSON text's own digits, key order and string contents.
#include <gtest/gtest.h>

#include "game/foundation/json_text.h"

namespace pw {
namespace {

TEST(CompactJsonText, DropsWhitespaceBetweenTokensOnly) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"{ \"value\" : 1.10 ,\n\t\"level\":3 }\r\n", R"({"value":1.10,"level":3})"},
        {R"({"a b":" x ", "c":[ 1 , 2 ]})", R"({"a b":" x ","c":[1,2]})"},
        {R"({"q":"say \"hi \" ", "e":"\\", "z" : 0})", R"({"q":"say \"hi \" ","e":"\\","z":0})"},
        {"{}", "{}"},
    };
    for (const auto& c : cases) EXPECT_EQ(CompactJsonText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace pw
