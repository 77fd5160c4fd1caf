#include "app/balance/balance_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace pw {

namespace {

using Json = nlohmann::json;

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
    return values[std::min(values.size() - 1, rank == 0 ? 0 : rank - 1)];
}

double Minutes(double seconds) { return std::round(seconds / 60.0 * 1000.0) / 1000.0; }

Chart MoneyCurve(const std::vector<PlayerSummary>& players) {
    Chart chart{"money", "Money over time", "game minutes", "money", false, {}, {}, ""};
    std::map<double, std::vector<double>> byTime;
    for (const PlayerSummary& p : players)
        for (const auto& [t, money] : p.money) byTime[t].push_back(money);
    ChartSeries low{"10th percentile", {}}, median{"median", {}}, high{"90th percentile", {}};
    for (const auto& [t, values] : byTime) {
        low.points.emplace_back(Minutes(t), Percentile(values, 10));
        median.points.emplace_back(Minutes(t), Percentile(values, 50));
        high.points.emplace_back(Minutes(t), Percentile(values, 90));
    }
    chart.series = {low, median, high};
    chart.note = "The balance after each 10 game seconds, across players.";
    return chart;
}

Chart LevelTimes(const std::vector<PlayerSummary>& players) {
    Chart chart{"levels", "Time to win each level", "level", "game minutes", true, {}, {}, ""};
    std::map<int, std::vector<double>> byLevel;
    for (const PlayerSummary& p : players)
        for (const auto& [level, t] : p.levelsWon) byLevel[level].push_back(t);
    ChartSeries median{"median", {}}, first{"fastest", {}}, last{"slowest", {}};
    for (const auto& [level, times] : byLevel) {
        const double x = static_cast<double>(chart.categories.size());
        chart.categories.push_back("level " + std::to_string(level) + " (" + std::to_string(times.size()) + " of " +
                                   std::to_string(players.size()) + ")");
        median.points.emplace_back(x, Minutes(Percentile(times, 50)));
        first.points.emplace_back(x, Minutes(*std::min_element(times.begin(), times.end())));
        last.points.emplace_back(x, Minutes(*std::max_element(times.begin(), times.end())));
    }
    chart.series = {median, first, last};
    chart.note = byLevel.empty() ? "No player won a level in this run." : "Game time from a fresh start at which each level was won; how many of the players won it beside its name.";
    return chart;
}

Chart UpgradeTimes(const std::vector<PlayerSummary>& players) {
    Chart chart{"upgrades", "When each upgrade level is bought", "upgrade level", "game minutes (median)", false, {}, {}, ""};
    std::map<std::string, std::map<int, std::vector<double>>> byUpgrade;
    for (const PlayerSummary& p : players) {
        std::map<std::string, int> bought;
        for (const auto& [upgrade, t] : p.purchases) byUpgrade[upgrade][++bought[upgrade]].push_back(t);
    }
    for (const auto& [upgrade, levels] : byUpgrade) {
        ChartSeries series{upgrade, {}};
        for (const auto& [level, times] : levels) series.points.emplace_back(level, Minutes(Percentile(times, 50)));
        chart.series.push_back(series);
    }
    chart.note = "The n-th purchase of each upgrade in a run, paid or free, at its median game time.";
    return chart;
}

double PerPlayerMinute(double total, double playerMinutes) { return std::round(total / playerMinutes * 1e4) / 1e4; }

Chart AdvertsPerMinute(const std::vector<PlayerSummary>& players, double minutes) {
    Chart chart{"adverts", "Adverts per minute by placement", "placement", "per game minute", true, {}, {}, ""};
    std::map<std::string, PlayerSummary::Adverts> totals;
    for (const PlayerSummary& p : players)
        for (const auto& [placement, entry] : p.adverts) {
            PlayerSummary::Adverts& t = totals[placement];
            t.asked += entry.asked;
            t.shown += entry.shown;
            t.rewarded += entry.rewarded;
        }
    ChartSeries asked{"asked", {}}, shown{"shown", {}}, rewarded{"rewarded", {}};
    const double playerMinutes = std::max(1e-9, minutes * static_cast<double>(players.size()));
    for (const auto& [placement, t] : totals) {
        const double x = static_cast<double>(chart.categories.size());
        chart.categories.push_back(placement);
        asked.points.emplace_back(x, PerPlayerMinute(t.asked, playerMinutes));
        shown.points.emplace_back(x, PerPlayerMinute(t.shown, playerMinutes));
        rewarded.points.emplace_back(x, PerPlayerMinute(t.rewarded, playerMinutes));
    }
    chart.series = {asked, shown, rewarded};
    chart.note = "Mean over players. Asked: requests the game made; shown: adverts on screen (the rest were answered "
                 "\"not ready\" or failed to display); rewarded: rewards paid. The banner (\"default\") counts each paid "
                 "impression as shown.";
    return chart;
}

Chart InterstitialGaps(const std::vector<PlayerSummary>& players) {
    Chart chart{"interstitials", "Interstitial gaps against the cool-down", "gap, shortest first", "game seconds", false, {}, {}, ""};
    std::vector<double> paced, unpaced;
    double cooldown = 0.0;
    for (const PlayerSummary& p : players) {
        for (const auto& [gap, isPaced] : p.interstitialGaps) (isPaced ? paced : unpaced).push_back(gap);
        cooldown = std::max(cooldown, p.interstitialCooldown);
    }
    std::sort(paced.begin(), paced.end());
    std::sort(unpaced.begin(), unpaced.end());
    ChartSeries before{"gap before a paced interstitial", {}}, nextLevel{"gap before one on the way to the next level", {}},
        line{"cool-down", {}};
    for (std::size_t i = 0; i < paced.size(); ++i) before.points.emplace_back(static_cast<double>(i + 1), paced[i]);
    for (std::size_t i = 0; i < unpaced.size(); ++i) nextLevel.points.emplace_back(static_cast<double>(i + 1), unpaced[i]);
    line.points = {{1.0, cooldown}, {static_cast<double>(std::max<std::size_t>(std::max(paced.size(), unpaced.size()), 2)), cooldown}};
    chart.series = {before, nextLevel, line};
    const auto under = std::count_if(paced.begin(), paced.end(), [cooldown](double g) { return g < cooldown; });
    chart.note = paced.empty() && unpaced.empty()
                     ? "No two interstitials were shown in one run."
                     : "Game time between one interstitial on screen and the next, across players. The pacing holds "
                       "paced ones back for the cool-down; the one on the way to the next level is not paced. " +
                           std::to_string(under) + " of " + std::to_string(paced.size()) +
                           " paced gaps were shorter than the cool-down.";
    return chart;
}

Chart Revenue(const std::vector<PlayerSummary>& players, double minutes) {
    Chart chart{"revenue", "Revenue estimate from the stand-in network", "player (seed)", "revenue", true, {}, {}, ""};
    ChartSeries revenue{"revenue", {}};
    double total = 0.0;
    for (const PlayerSummary& p : players) {
        const double x = static_cast<double>(chart.categories.size());
        chart.categories.push_back(std::to_string(p.seed));
        const double value = std::round(p.revenue * 1e6) / 1e6;
        revenue.points.emplace_back(x, value);
        total += value;
    }
    chart.series = {revenue};
    if (total == 0.0) {
        chart.note = "No paid impression was reported.";
    } else {
        char text[200];
        const double count = static_cast<double>(std::max<std::size_t>(players.size(), 1));
        std::snprintf(text, sizeof text,
                      "Paid impressions at the network's revenue per impression: %.4f in all, %.4f per player, %.4f per "
                      "player and game hour.",
                      total, total / count, total / count / std::max(minutes / 60.0, 1e-9));
        chart.note = text;
    }
    return chart;
}

Json PointsJson(const ChartSeries& s) {
    Json points = Json::array();
    for (const auto& [x, y] : s.points) points.push_back({x, y});
    return points;
}

}  // namespace

PlayerSummary SummarizeReport(const nlohmann::json& report, std::uint64_t seed) {
    PlayerSummary p;
    p.seed = seed;
    if (report.contains("plan")) p.player = report["plan"].value("player", "");
    for (const Json& s : report.value("moneyOverTime", Json::array())) p.money.emplace_back(s.at("t").get<double>(), s.at("money").get<double>());
    for (const Json& won : report.value("levelsWon", Json::array())) p.levelsWon.emplace_back(won.at("level").get<int>(), won.at("t").get<double>());
    for (const Json& b : report.value("purchases", Json::array())) p.purchases.emplace_back(b.at("upgrade").get<std::string>(), b.at("t").get<double>());
    const Json& adverts = report.at("adverts");
    for (const auto& [placement, entry] : adverts.at("byPlacement").items())
        p.adverts[placement] = {entry.value("asked", 0.0), entry.value("shown", 0.0), entry.value("rewarded", 0.0)};
    for (const Json& g : adverts.value("interstitialGaps", Json::array())) p.interstitialGaps.emplace_back(g.at("gap").get<double>(), g.value("paced", true));
    p.interstitialCooldown = adverts.value("interstitialCooldown", 0.0);
    p.revenue = adverts.at("revenue").get<double>();
    return p;
}

BalanceFigures ComputeBalanceFigures(const std::vector<PlayerSummary>& players, double minutes) {
    BalanceFigures figures;
    figures.players = static_cast<int>(players.size());
    figures.planned = figures.players;
    figures.minutes = minutes;
    figures.charts = {MoneyCurve(players), LevelTimes(players), UpgradeTimes(players),
                      AdvertsPerMinute(players, minutes), InterstitialGaps(players), Revenue(players, minutes)};
    return figures;
}

nlohmann::ordered_json ToJson(const BalanceFigures& figures) {
    nlohmann::ordered_json out;
    out["players"] = figures.players;
    out["planned"] = figures.planned;
    out["minutes"] = figures.minutes;
    nlohmann::ordered_json absent = nlohmann::ordered_json::array();
    for (const AbsentPlayer& a : figures.absent) absent.push_back({{"index", a.index}, {"seed", a.seed}, {"why", a.why}});
    out["absent"] = absent;
    nlohmann::ordered_json charts = nlohmann::ordered_json::array();
    for (const Chart& c : figures.charts) {
        nlohmann::ordered_json chart;
        chart["id"] = c.id;
        chart["title"] = c.title;
        chart["xLabel"] = c.xLabel;
        chart["yLabel"] = c.yLabel;
        chart["bars"] = c.bars;
        chart["categories"] = c.categories;
        chart["note"] = c.note;
        nlohmann::ordered_json series = nlohmann::ordered_json::array();
        for (const ChartSeries& s : c.series) series.push_back({{"name", s.name}, {"points", PointsJson(s)}});
        chart["series"] = series;
        charts.push_back(chart);
    }
    out["charts"] = charts;
    return out;
}

}  // namespace pw
