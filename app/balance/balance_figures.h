// The figures of a balancing report, from the sim reports of many players: a list of charts,
// each a set of named series of (x, y) points, that the page draws and tabulates and that is
// also written out as raw JSON, and the flags a designer should look at. Percentiles are the
// nearest-rank kind over the players that reached a point. Every figure is computed here from
// the players' own reports, and nowhere else.
#pragma once

#include <string>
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

struct BalanceFigures {
    int players = 0;
    double minutes = 0.0;
    std::vector<std::string> profiles;  // the players' profiles, in the order first seen
    std::vector<Chart> charts;
    std::vector<std::string> flags;  // levels whose times a designer should look at, one line each
};

// `reports` are parsed sim reports (players whose sim failed are left out by the caller), each
// with its "seed" added. `pacingMinutes` is the designer's intended game minutes on each level
// template (LevelData.pacingMinutes): level n of a run is template (n - 1) mod its count.
BalanceFigures ComputeBalanceFigures(const std::vector<nlohmann::json>& reports, double minutes,
                                     const std::vector<float>& pacingMinutes = {});

nlohmann::ordered_json ToJson(const BalanceFigures& figures);

}  // namespace pw
