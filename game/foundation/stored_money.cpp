// See stored_money.h.
#include "game/foundation/stored_money.h"

#include <cmath>
#include <limits>

#include "engine/platform/player_prefs.h"
#include "game/foundation/stored_keys.h"

namespace pw::money {

namespace {
// SetInt runs for either durability; kSoon merely requests no flush of its own.
void Write(std::int32_t balance, Durability durability) {
    PlayerPrefs& prefs = PlayerPrefs::Current();
    prefs.SetInt(keys::kMoney, balance);
    if (durability == Durability::kFrameEnd) prefs.RequestFlush();
}
}  // namespace

std::int32_t Stored() { return PlayerPrefs::Current().GetInt(keys::kMoney); }

std::int32_t Added(std::int32_t balance, double amount) {
    // Without this test a NaN would fail both limit checks below and reach the integer cast, which
    // is undefined for it.
    if (!std::isfinite(amount)) return balance;
    // A double holds any 32-bit balance exactly; the clamp comes before the conversion.
    const double sum = static_cast<double>(balance) + std::trunc(amount);
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    // Adding 10.9 to 2147483640 makes 2147483650 and returns 2147483647; adding -2.9 to 100
    // returns 98.
    if (sum >= kMax) return std::numeric_limits<std::int32_t>::max();
    if (sum <= kMin) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

std::int32_t Add(double amount, Durability durability) {
    // The stored balance is read afresh on each call, so successive adds build on one another.
    const std::int32_t balance = Added(Stored(), amount);
    Write(balance, durability);
    return balance;
}

void Set(std::int32_t balance, Durability durability) { Write(balance, durability); }

}  // namespace pw::money
