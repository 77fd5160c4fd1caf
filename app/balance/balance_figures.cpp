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

// Where each player stood with each level: the game time at which it won the level (cumulative
// from a fresh start) and the minutes it spent on it; a player still on a level when its run
// ended counts there with the run's end, so that a stall shows as the slowest time, not as a gap.
struct LevelStand {
    double wonAt = 0.0;   // seconds from the start; the run's end for a stuck player
    double spent = 0.0;   // seconds on this level
    bool stuck = false;   // the run ended on this level
    std::string profile;
};

double PlayedSeconds(const PlayerSummary& p, double minutes) { return p.gameSeconds > 0.0 ? p.gameSeconds : minutes * 60.0; }

std::map<int, std::vector<LevelStand>> LevelStands(const std::vector<PlayerSummary>& players, double minutes) {
    std::map<int, std::vector<LevelStand>> byLevel;
    for (const PlayerSummary& p : players) {
        double before = 0.0;
        int last = 0;
        for (const auto& [level, t] : p.levelsWon) {
            last = level;
            byLevel[level].push_back({t, t - before, false, p.player});
            before = t;
        }
        const double end = PlayedSeconds(p, minutes);
        byLevel[last + 1].push_back({end, end - before, true, p.player});
    }
    return byLevel;
}

std::vector<double> Field(const std::vector<LevelStand>& stands, double LevelStand::*field) {
    std::vector<double> out;
    for (const LevelStand& s : stands) out.push_back(s.*field);
    return out;
}

Chart LevelTimes(const std::map<int, std::vector<LevelStand>>& byLevel, std::size_t players) {
    Chart chart{"levels", "Time to win each level, every player", "level", "game minutes from the start", true, {}, {}, ""};
    ChartSeries median{"median", {}}, first{"fastest", {}}, last{"slowest", {}};
    bool anyWon = false;
    for (const auto& [level, stands] : byLevel) {
        const auto stuck = std::count_if(stands.begin(), stands.end(), [](const LevelStand& s) { return s.stuck; });
        anyWon = anyWon || static_cast<std::size_t>(stuck) < stands.size();
        const double x = static_cast<double>(chart.categories.size());
        chart.categories.push_back("level " + std::to_string(level) + " (" + std::to_string(stands.size() - static_cast<std::size_t>(stuck)) +
                                   " won, " + std::to_string(stuck) + " still on it, of " + std::to_string(players) + ")");
        const std::vector<double> times = Field(stands, &LevelStand::wonAt);
        median.points.emplace_back(x, Minutes(Percentile(times, 50)));
        first.points.emplace_back(x, Minutes(*std::min_element(times.begin(), times.end())));
        last.points.emplace_back(x, Minutes(*std::max_element(times.begin(), times.end())));
    }
    chart.series = {median, first, last};
    chart.note = anyWon ? "Game time from a fresh start at which each level was won, over every player that reached it. A "
                          "player still on a level when its run ended counts there with the run's end, so a stall shows as the "
                          "slowest time and lifts the median; beside each level how many won it and how many were still on it."
                        : "No player won a level in this run.";
    return chart;
}

Chart PlayerTimes(const std::map<int, std::vector<LevelStand>>& byLevel, const std::vector<std::string>& profiles) {
    Chart chart{"players", "Minutes on each level, player by player", "level", "game minutes on the level", false, {}, {}, ""};
    chart.dots = true;
    std::vector<ChartSeries> series;
    for (const std::string& p : profiles) series.push_back({p + " won it", {}});
    ChartSeries stuck{"still on it when the run ended", {}};
    for (const auto& [level, stands] : byLevel)
        for (const LevelStand& s : stands) {
            const std::pair<double, double> point(level, Minutes(s.spent));
            if (s.stuck) {
                stuck.points.push_back(point);
                continue;
            }
            const auto it = std::find(profiles.begin(), profiles.end(), s.profile);
            series[static_cast<std::size_t>(it - profiles.begin())].points.push_back(point);
        }
    series.push_back(stuck);
    chart.series = series;
    chart.note = "One mark per player and level: the game minutes from winning the level before (or the start) to winning "
                 "this one; a player whose run ended on a level is marked with the minutes it had spent on it by then.";
    return chart;
}

Chart Pacing(const std::map<int, std::vector<LevelStand>>& byLevel, const IntendedMinutes& intended,
             std::vector<std::string>& flags) {
    Chart chart{"pacing", "Minutes on each level against the intended pacing", "level", "game minutes on the level", true, {}, {}, ""};
    ChartSeries target{"intended", {}}, median{"median", {}}, slowest{"slowest", {}}, off{"median minus intended", {}};
    double previous = -1.0;
    int previousLevel = 0;
    for (const auto& [level, stands] : byLevel) {
        const std::vector<double> spent = Field(stands, &LevelStand::spent);
        const double m = Minutes(Percentile(spent, 50)), worst = Minutes(*std::max_element(spent.begin(), spent.end()));
        const double x = static_cast<double>(chart.categories.size());
        chart.categories.push_back("level " + std::to_string(level));
        median.points.emplace_back(x, m);
        slowest.points.emplace_back(x, worst);
        if (intended) {
            const double t = intended(level);
            target.points.emplace_back(x, t);
            off.points.emplace_back(x, std::round((m - t) * 1000.0) / 1000.0);
        }
        char line[200];
        if (previous >= 0.0 && m < previous) {
            std::snprintf(line, sizeof line, "level %d: median %.3g min, below level %d's %.3g min", level, m, previousLevel, previous);
            flags.push_back(line);
        }
        if (m > 0.0 && worst > 3.0 * m) {
            std::snprintf(line, sizeof line, "level %d: slowest player %.3g min, over 3 x the median %.3g min", level, worst, m);
            flags.push_back(line);
        }
        previous = m;
        previousLevel = level;
    }
    chart.series = {target, median, slowest, off};
    if (!intended) chart.series = {median, slowest};
    chart.note = "Game minutes from winning the level before (or the start) to winning this one, over every player that "
                 "reached the level (one still on it at the end counts with its minutes so far), against the designer's "
                 "pacing (LevelData.pacingMinutes, and past its end pacingStepPastList more for each level).";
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

Chart AdvertsPerMinute(const std::vector<PlayerSummary>& players, double minutes, const std::vector<std::string>& profiles) {
    Chart chart{"adverts", "Adverts per player-minute by placement", "placement", "per player and game minute", true, {}, {}, ""};
    std::map<std::string, PlayerSummary::Adverts> totals;
    std::map<std::string, std::map<std::string, double>> shownBy;  // profile, placement
    std::map<std::string, double> minutesBy;
    double playerMinutes = 0.0;
    for (const PlayerSummary& p : players) {
        playerMinutes += PlayedSeconds(p, minutes) / 60.0;
        minutesBy[p.player] += PlayedSeconds(p, minutes) / 60.0;
        for (const auto& [placement, entry] : p.adverts) {
            PlayerSummary::Adverts& t = totals[placement];
            t.asked += entry.asked;
            t.shown += entry.shown;
            t.rewarded += entry.rewarded;
            shownBy[p.player][placement] += entry.shown;
        }
    }
    ChartSeries asked{"asked", {}}, shown{"shown", {}}, rewarded{"rewarded", {}};
    std::vector<ChartSeries> byProfile;
    for (const std::string& p : profiles) byProfile.push_back({"shown, " + p, {}});
    playerMinutes = std::max(1e-9, playerMinutes);
    for (const auto& [placement, t] : totals) {
        const double x = static_cast<double>(chart.categories.size());
        chart.categories.push_back(placement);
        asked.points.emplace_back(x, PerPlayerMinute(t.asked, playerMinutes));
        shown.points.emplace_back(x, PerPlayerMinute(t.shown, playerMinutes));
        rewarded.points.emplace_back(x, PerPlayerMinute(t.rewarded, playerMinutes));
        for (std::size_t i = 0; i < profiles.size(); ++i)
            byProfile[i].points.emplace_back(x, PerPlayerMinute(shownBy[profiles[i]][placement], std::max(1e-9, minutesBy[profiles[i]])));
    }
    chart.series = {asked, shown, rewarded};
    if (profiles.size() > 1) chart.series.insert(chart.series.end(), byProfile.begin(), byProfile.end());
    chart.note = "Per player and game minute: the players' counts added up and divided by the minutes they all played "
                 "(times 60 for an hour). Asked: requests the game made; shown: adverts on screen (the rest were answered "
                 "\"not ready\" or failed to display); rewarded: rewards paid; then what each profile was shown. The banner "
                 "(\"default\") counts each paid impression as shown.";
    return chart;
}

Chart Profiles(const std::vector<PlayerSummary>& players, double minutes, const std::vector<std::string>& profiles) {
    Chart chart{"profiles", "Each player profile", "profile", "per player and game hour", true, {}, {}, ""};
    ChartSeries levels{"levels won", {}}, adverts{"adverts shown", {}}, revenue{"revenue", {}};
    for (const std::string& name : profiles) {
        double hours = 0.0, won = 0.0, shown = 0.0, money = 0.0;
        int count = 0;
        for (const PlayerSummary& p : players) {
            if (p.player != name) continue;
            ++count;
            hours += PlayedSeconds(p, minutes) / 3600.0;
            won += static_cast<double>(p.levelsWon.size());
            money += p.revenue;
            for (const auto& [placement, entry] : p.adverts)
                if (!entry.banner) shown += entry.shown;
        }
        hours = std::max(hours, 1e-9);
        const double x = static_cast<double>(chart.categories.size());
        chart.categories.push_back(name + " (" + std::to_string(count) + " players)");
        levels.points.emplace_back(x, std::round(won / hours * 1000.0) / 1000.0);
        adverts.points.emplace_back(x, std::round(shown / hours * 1000.0) / 1000.0);
        revenue.points.emplace_back(x, std::round(money / hours * 1e6) / 1e6);
    }
    chart.series = {levels, adverts, revenue};
    chart.note = "Levels won, full-screen adverts shown (interstitials and rewarded, the banner left out) and the network's "
                 "revenue estimate, each per player and game hour of the profile's players.";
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
        p.adverts[placement] = {entry.value("asked", 0.0), entry.value("shown", 0.0), entry.value("rewarded", 0.0),
                                entry.value("kind", std::string()) == "banner"};
    for (const Json& g : adverts.value("interstitialGaps", Json::array())) p.interstitialGaps.emplace_back(g.at("gap").get<double>(), g.value("paced", true));
    p.interstitialCooldown = adverts.value("interstitialCooldown", 0.0);
    p.revenue = adverts.at("revenue").get<double>();
    p.gameSeconds = report.value("gameSeconds", 0.0);
    if (p.player.empty()) p.player = report.value("player", "");
    return p;
}

BalanceFigures ComputeBalanceFigures(const std::vector<PlayerSummary>& players, double minutes,
                                     const IntendedMinutes& intendedMinutes) {
    BalanceFigures figures;
    figures.players = static_cast<int>(players.size());
    figures.planned = figures.players;
    figures.minutes = minutes;
    for (const PlayerSummary& p : players)
        if (std::find(figures.profiles.begin(), figures.profiles.end(), p.player) == figures.profiles.end())
            figures.profiles.push_back(p.player);
    const auto stands = LevelStands(players, minutes);
    figures.charts = {MoneyCurve(players),
                      LevelTimes(stands, players.size()),
                      PlayerTimes(stands, figures.profiles),
                      Pacing(stands, intendedMinutes, figures.flags),
                      UpgradeTimes(players),
                      AdvertsPerMinute(players, minutes, figures.profiles),
                      Profiles(players, minutes, figures.profiles),
                      InterstitialGaps(players),
                      Revenue(players, minutes)};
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
    out["profiles"] = figures.profiles;
    out["flags"] = figures.flags;
    nlohmann::ordered_json charts = nlohmann::ordered_json::array();
    for (const Chart& c : figures.charts) {
        nlohmann::ordered_json chart;
        chart["id"] = c.id;
        chart["title"] = c.title;
        chart["xLabel"] = c.xLabel;
        chart["yLabel"] = c.yLabel;
        chart["bars"] = c.bars;
        chart["dots"] = c.dots;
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
