// The figures of a balancing report, from the sim reports of many players: a list of charts,
// each a set of named series of (x, y) points, that the page draws and tabulates and that is
// also written out as raw JSON. Percentiles are the nearest-rank kind over the players that
// reached a point. Every figure is computed here from the players' own reports, and nowhere
// else; the flags a designer should look at too. A report is read once into a PlayerSummary, which holds only what the charts
// use (a few kilobytes an hour of play), so a merge of thousands of reports keeps one report
// in memory at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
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

struct BalanceFigures {
    int players = 0;  // players whose reports the charts are made of
    int planned = 0;  // players the plan has
    double minutes = 0.0;
    std::vector<AbsentPlayer> absent;  // in index order; empty when every planned player reported
    std::vector<std::string> profiles;  // the players' profiles, in the order first seen
    std::vector<Chart> charts;
    std::vector<std::string> flags;  // levels whose times a designer should look at, one line each
};

// `players` are the summaries of the reports present, in plan order; the caller sets `planned`
// and `absent`. `intendedMinutes` gives the designer's intended game minutes on level n (1-based,
// every level passed counting: LevelData::PacingFor(n - 1)); without it the pacing chart has no
// target.
using IntendedMinutes = std::function<double(int level)>;
BalanceFigures ComputeBalanceFigures(const std::vector<PlayerSummary>& players, double minutes,
                                     const IntendedMinutes& intendedMinutes = {});

nlohmann::ordered_json ToJson(const BalanceFigures& figures);

}  // namespace pw
