// UTF-8 validation for text that reaches JSON files (save files, stored settings): one strict
// definition shared by every reader and writer.
#pragma once

#include <string_view>

namespace pw {

// True when `text` is well-formed UTF-8: no overlong forms, no UTF-16 surrogates, nothing past
// U+10FFFF, no truncated sequence.
bool IsValidUtf8(std::string_view text);

}  // namespace pw
