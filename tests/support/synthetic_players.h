// Made-up players' summaries for the balance figures, as many as a test or a benchmark asks for:
// ten game minutes each, shaped like the sim's reports (a money sample every 10 s, a few levels
// won, upgrades bought, adverts by placement, interstitial gaps, a revenue), every value spread
// over the players by a fixed formula of the player's index, so that the figures have real
// distributions to summarise and every run of a test sees the same ones.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "app/balance/balance_figures.h"

namespace pw::test {

// A spread in [0, 1) for the player's index and a salt, steady across runs (a 64-bit mix).
inline double SyntheticSpread(std::uint64_t index, std::uint64_t salt) {
    std::uint64_t z = index * 0x9E3779B97F4A7C15ull + salt * 0xBF58476D1CE4E5B9ull + 1;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / 9007199254740992.0;
}

inline PlayerSummary SyntheticPlayer(int index) {
    static const char* const kProfiles[] = {"idle", "casual", "engaged"};
    const auto i = static_cast<std::uint64_t>(index);
    PlayerSummary p;
    p.seed = 1 + i;
    p.player = kProfiles[index % 3];
    p.gameSeconds = 600.0;
    const double pace = 0.5 + 1.5 * SyntheticSpread(i, 1);  // how fast this player earns
    p.money.emplace_back(0.017, 0.0);
    for (int t = 10; t <= 600; t += 10) p.money.emplace_back(t, std::floor(pace * t * t / 20.0 * (0.8 + 0.4 * SyntheticSpread(i, 100u + static_cast<unsigned>(t)))));
    double at = 0.0;
    for (int level = 1; level <= 6; ++level) {
        at += 40.0 * level / pace * (0.6 + 0.8 * SyntheticSpread(i, 10u + static_cast<unsigned>(level)));
        if (at >= 600.0) break;
        p.levelsWon.emplace_back(level, std::round(at * 1000.0) / 1000.0);
    }
    static const char* const kUpgrades[] = {"Dispenser Button", "Income Button", "Arms Button"};
    for (int n = 0; n < 24; ++n)
        p.purchases.emplace_back(kUpgrades[n % 3], std::round((6.0 + n * 22.0 / pace * (0.7 + 0.6 * SyntheticSpread(i, 50u + static_cast<unsigned>(n)))) * 1000.0) / 1000.0);
    const double shown = std::floor(4.0 * SyntheticSpread(i, 2));
    p.adverts["Next Level Button"] = {shown + 1, shown, 0, false};
    p.adverts["Swipe Interstial"] = {2, 2, 0, false};
    p.adverts["Arms Button"] = {1, SyntheticSpread(i, 3) < 0.5 ? 1.0 : 0.0, SyntheticSpread(i, 3) < 0.5 ? 1.0 : 0.0, false};
    p.adverts["default"] = {3, 17, 0, true};
    for (int g = 0; g < 3; ++g)
        p.interstitialGaps.emplace_back(std::round((30.0 + 170.0 * SyntheticSpread(i, 20u + static_cast<unsigned>(g))) * 1000.0) / 1000.0, g != 0);
    p.interstitialCooldown = 45.0;
    p.revenue = std::round((0.1 + 0.3 * SyntheticSpread(i, 4)) * 100.0) / 100.0;
    return p;
}

}  // namespace pw::test
