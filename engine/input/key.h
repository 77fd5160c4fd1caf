// Keys the game may ask about. Letters and digits carry their upper-case ASCII codes, so a
// front end maps most keys with one cast.
#pragma once

#include <cstdint>

namespace pw {

enum class Key : uint16_t {
    Space = ' ',
    Digit0 = '0', Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    A = 'A', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Escape = 256,  // also the phone's back button
    Enter,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

}  // namespace pw
