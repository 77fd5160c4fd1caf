// See dom_key_code.h. Letters and digits map by their ASCII codes (key.h); F1-F12 by number.
#include "engine/input/dom_key_code.h"

namespace pw {

namespace {

// "F1" ... "F12": the number after the F, digits only; 0 for anything else.
int FunctionKeyNumber(std::string_view code) {
    if (code.size() < 2 || code.size() > 3 || code[0] != 'F') return 0;
    int n = 0;
    for (const char c : code.substr(1)) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

std::optional<Key> KeyFromDomCode(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<Key>(code[3]);
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return static_cast<Key>(code[5]);
    if (const int n = FunctionKeyNumber(code); n >= 1 && n <= 12)
        return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
    static constexpr struct {
        std::string_view code;
        Key key;
    } kNamed[] = {
        {"Space", Key::Space},         {"Escape", Key::Escape},  {"Enter", Key::Enter},     {"NumpadEnter", Key::Enter},
        {"Backspace", Key::Backspace}, {"Tab", Key::Tab},        {"ArrowLeft", Key::Left},  {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},          {"ArrowDown", Key::Down},
    };
    for (const auto& k : kNamed)
        if (code == k.code) return k.key;
    return std::nullopt;
}

}  // namespace pw
