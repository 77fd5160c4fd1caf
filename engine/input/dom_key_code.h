// The engine key for a browser keyboard event's `code` ("KeyA", "Digit1", "Escape", ...): the
// key's place on the keyboard, whatever the layout prints on it. Plain C++ with no browser in it,
// so the table is checked by the native tests too.
#pragma once

#include <optional>
#include <string_view>

#include "engine/input/key.h"

namespace pw {

// The key, or nothing for a key the game does not know (modifiers, the numeric keypad's digits...).
std::optional<Key> KeyFromDomCode(std::string_view code);

}  // namespace pw
