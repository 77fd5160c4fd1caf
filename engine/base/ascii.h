// ASCII case folding for protocol and option words (header names, log levels): only A-Z change,
// whatever the locale, so a word compares the same on every machine.
#pragma once

#include <string>
#include <string_view>

namespace pw {

inline std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace pw
