// The figures of a balancing report, from the sim reports of many players: a list of charts,
// each a set of named series of (x, y) points, that the page draws and tabulates and that is
// also written out as raw JSON. Percentiles are the nearest-rank kind over the players that
// reached a point (exact up to QuantileSketch::kExactValues values, within its kRelativeError
// past that). Every figure is computed here from the players' own reports, and nowhere else; the
// flags a designer should look at too. A report is read once into a PlayerSummary, which holds
// only what the charts use, and folded into a BalanceAccumulator, so a merge keeps one report in
// memory at a time and what it keeps of the players is the same for a thousand as for 100,000.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace pw {

struct ChartSeries {
    std::string name;
    std::vector<std::pair<double, double>> points;
};

struct Chart {
    std::string id;
    std::string title;
    std::string xLabel;
    std::string yLabel;
    bool bars = false;  // categories (x is an index into `categories`) rather than a line
    std::vector<std::string> categories;
    std::vector<ChartSeries> series;
    std::string note;  // what the figures mean, or why a chart is empty
    bool dots = false;  // points only, no line through them (many players at one x)
};

// What the charts read of one player's sim report.
struct PlayerSummary {
    std::uint64_t seed = 0;
    std::string player;  // the profile that played
    std::vector<std::pair<double, double>> money;  // (game seconds, balance)
    std::vector<std::pair<int, double>> levelsWon;  // (level, game seconds)
    std::vector<std::pair<std::string, double>> purchases;  // (upgrade, game seconds)
    double gameSeconds = 0.0;  // how long it played
    struct Adverts {
        double asked = 0, shown = 0, rewarded = 0;
        bool banner = false;
    };
    std::map<std::string, Adverts> adverts;  // by placement
    std::vector<std::pair<double, bool>> interstitialGaps;  // (gap, paced)
    double interstitialCooldown = 0.0;
    double revenue = 0.0;
};

// Throws nlohmann::json::exception for a report that lacks what the charts read.
PlayerSummary SummarizeReport(const nlohmann::json& report, std::uint64_t seed);

// A player of the plan that left no usable report, and why.
struct AbsentPlayer {
    int index = 0;
    std::uint64_t seed = 0;
    std::string why;  // "missing", "failed (exit 1)", "refused: ..."
};

// One of the slowest players on a level, named so that a designer can play its run again
// (`popworks --seed SEED sim --player PROFILE`).
struct SlowPlayer {
    int level = 0;
    std::uint64_t seed = 0;
    std::string player;
    double minutes = 0.0;  // game minutes on the level
    bool stillOnIt = false;  // its run ended on the level
};

// Runs of up to this many players keep their per-player charts (a revenue bar, every
// interstitial gap, a mark per player and level); a larger run draws those as distributions, so
// that the figures and the page are as large for 100,000 players as for a few hundred.
inline constexpr int kPlayersShownOneByOne = 100;
// The absent players named one by one, the first in plan order; the rest are counted by why.
inline constexpr std::size_t kAbsentNamed = 50;
// The slowest players named on each level.
inline constexpr std::size_t kSlowestNamed = 5;

struct BalanceFigures {
    int players = 0;  // players whose reports the charts are made of
    int planned = 0;  // players the plan has
    double minutes = 0.0;
    // The first kAbsentNamed absent players, in index order (planned - players of them in all);
    // empty when every planned player reported.
    std::vector<AbsentPlayer> absent;
    std::vector<std::pair<std::string, int>> absentKinds;  // all the absent, counted by why ("missing", "failed", ...)
    std::vector<std::string> profiles;  // the players' profiles, in the order first seen
    std::vector<Chart> charts;
    std::vector<std::string> flags;  // levels whose times a designer should look at, one line each
    std::vector<SlowPlayer> slowest;  // by level, up to kSlowestNamed each, slowest first
};

using IntendedMinutes = std::function<double(int level)>;

// The figures of a run, folded from the players' summaries one at a time (in plan order), in
// memory that does not grow with the number of players: distributions are kept as
// QuantileSketch (exact up to its kExactValues), and per-player detail only up to
// kPlayersShownOneByOne players.
class BalanceAccumulator {
public:
    // `minutes` is the plan's run length, which counts for a report that does not say how long it played.
    explicit BalanceAccumulator(double minutes);
    ~BalanceAccumulator();
    BalanceAccumulator(const BalanceAccumulator&) = delete;
    BalanceAccumulator& operator=(const BalanceAccumulator&) = delete;

    void Add(const PlayerSummary& player);
    void AddAbsent(AbsentPlayer absent);
    int players() const;

    // `intendedMinutes` gives the designer's intended game minutes on level n (1-based, every
    // level passed counting: LevelData::PacingFor(n - 1)); without it the pacing chart has no
    // target. `planned`: the plan's player count (0: the players added, absent or not).
    BalanceFigures Figures(const IntendedMinutes& intendedMinutes = {}, int planned = 0) const;

    // What the accumulator holds on to, in bytes (an estimate from its containers' sizes).
    std::size_t RetainedBytes() const;

    struct State;  // what is folded so far (balance_figures.cpp)

private:
    std::unique_ptr<State> state_;
};

nlohmann::ordered_json ToJson(const BalanceFigures& figures);

}  // namespace pw
