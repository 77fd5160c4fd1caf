// Text-level JSON helpers for texts that must be kept as the caller wrote them (number digits and
// key order included), such as a save file's text given on the command line.
#pragma once

#include <string>
#include <string_view>

namespace pw {

// `json` without the whitespace between tokens. The text must already be valid JSON; string
// contents are copied untouched.
std::string CompactJsonText(std::string_view json);

}  // namespace pw
