// The player's money: the stored "Money" key, read anywhere but written only here. Every change
// saturates at both ends of the 32-bit range instead of wrapping, whatever the amount: a tuning file
// with a negative price, a prize grown past the limit or a damaged save never turns the balance over.
#pragma once

#include <cstdint>

#include "game/foundation/durability.h"

namespace pw::money {

std::int32_t Stored();

// `balance` plus the whole part of `amount` (toward zero), kept within the 32-bit range; a
// non-finite amount adds nothing. Pure.
std::int32_t Added(std::int32_t balance, double amount);

// Adds the whole part of `amount` (negative takes away) and returns the new balance.
std::int32_t Add(double amount, Durability durability);

// Sets the balance outright (the first launch's grant).
void Set(std::int32_t balance, Durability durability);

}  // namespace pw::money
