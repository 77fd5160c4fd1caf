// The browser's keyboard codes to the engine's keys: every key the game knows is reachable, and
// codes that only look like one (wrong case, a keypad digit, F13, trailing characters) are not.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/input/dom_key_code.h"

namespace pw {
namespace {

TEST(DomKeyCode, EveryLetterDigitAndFunctionKey) {
    for (char c = 'A'; c <= 'Z'; ++c)
        EXPECT_EQ(KeyFromDomCode(std::string("Key") + c), static_cast<Key>(c)) << c;
    for (char c = '0'; c <= '9'; ++c)
        EXPECT_EQ(KeyFromDomCode(std::string("Digit") + c), static_cast<Key>(c)) << c;
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(KeyFromDomCode("F" + std::to_string(n)), static_cast<Key>(static_cast<int>(Key::F1) + n - 1)) << n;
}

TEST(DomKeyCode, NamedKeys) {
    const struct {
        const char* code;
        Key key;
    } cases[] = {
        {"Space", Key::Space},         {"Escape", Key::Escape}, {"Enter", Key::Enter},    {"NumpadEnter", Key::Enter},
        {"Backspace", Key::Backspace}, {"Tab", Key::Tab},       {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},          {"ArrowDown", Key::Down},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyFromDomCode(c.code), c.key) << c.code;
}

TEST(DomKeyCode, CodesTheGameDoesNotKnow) {
    for (const char* code : {"", "Key", "Keya", "KeyAB", "KeyÄ", "Digit", "Digit10", "DigitA", "Numpad1", "F", "F0", "F13",
                             "F24", "F1x", "Fn", "FnLock", "f1", "ShiftLeft", "space", "Escape ", "ArrowLeftX"})
        EXPECT_EQ(KeyFromDomCode(code), std::nullopt) << '"' << code << '"';
}

}  // namespace
}  // namespace pw
