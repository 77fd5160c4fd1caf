/*
 * Turns the summaries of many simulated players into a set of charts, warnings and slowest-player
 * lists, and writes them as JSON. SummarizeReport reduces one report to a summary, Add folds it
 * into a shared State, and Figures later reads that State through one function per chart, so the
 * charts need no report again. Absent players go in by AddAbsent and do not count as players.
 * Per-player detail is kept until Add passes the one-by-one limit; it is then dropped for good,
 * and the charts that used it draw percentiles from the sketches instead. Add must register a
 * profile before anything is filed under it, since the chart functions find their series by its
 * position in the profile list.
 */
#include "app/balance/balance_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>

#include "app/balance/quantile_sketch.h"

namespace pw {

namespace {

using Json = nlohmann::json;

// Rounds to a thousandth of a minute, so 100 seconds give 1.667. Chart points and the comparisons
// in Pacing both use this rounded value, which keeps a flag in line with the plotted numbers.
double Minutes(double seconds) { return std::round(seconds / 60.0 * 1000.0) / 1000.0; }

// A report without a play time has 0 here, and then counts with the plan's run length: with a plan
// of 30 minutes, 1800 seconds.
double PlayedSeconds(const PlayerSummary& p, double minutes) { return p.gameSeconds > 0.0 ? p.gameSeconds : minutes * 60.0; }

// Where one player stood with one level: the game time at which it won the level (cumulative
// from a fresh start) and the seconds it spent on it; a player still on a level when its run
// ended counts there with the run's end, so that a stall shows as the slowest time, not as a gap.
struct LevelStand {
    double wonAt = 0.0;   // seconds from the start; the run's end for a stuck player
    double spent = 0.0;   // seconds on this level
    bool stuck = false;   // the run ended on this level
    std::string profile;
};

// Every player's stands on one level, folded.
struct LevelFold {
    // Both sketches get one value for each won or stuck stand, so each holds won + stuck values.
    QuantileSketch wonAt, spent;  // over every player that reached the level
    int won = 0, stuck = 0;
    // A profile has an entry only once one of its players has won the level, so readers must look
    // it up with find.
    std::map<std::string, QuantileSketch> spentWonBy;  // by profile, players that won it
    QuantileSketch spentStuck;                         // players whose run ended on it
    std::vector<SlowPlayer> slowest;                   // minutes unrounded, slowest first
    std::vector<LevelStand> stands;                    // each player's, while they are shown one by one
};

struct ProfileFold {
    int count = 0;
    double hours = 0.0, won = 0.0, shown = 0.0, revenue = 0.0;
};

// Bytes held by a map's nodes and keys, roughly: the tree's three pointers and colour per node.
template <class Map>
std::size_t NodeBytes(const Map& map) {
    // Counts the nodes alone. What a value or key holds on the heap, such as an inner map or a
    // sketch's storage, has to be added by the caller.
    return map.size() * (sizeof(typename Map::value_type) + 4 * sizeof(void*));
}

// Starts with a space so that it can be appended straight to a note, and is empty while all the
// values are exact. The 0.5 % is plain text, so it has to be changed by hand if the error of the
// sketch changes.
std::string ApproximateNote(bool approximate) {
    return approximate ? " Percentiles over more than " + std::to_string(QuantileSketch::kExactValues) +
                             " values are read from bins and are within 0.5 % of the exact ones."
                       : std::string();
}

// The marks drawn for a distribution in place of one per player: its lowest, its 10th, 25th,
// 50th, 75th and 90th percentiles and its highest.
constexpr double kSpreadPercentiles[] = {0, 10, 25, 50, 75, 90, 100};
// Runs parallel to kSpreadPercentiles: Revenue reads both with the same index, so a mark added,
// removed or moved in one must be changed in the other as well.
const char* const kSpreadNames[] = {"lowest", "10th percentile", "25th percentile", "median", "75th percentile",
                                    "90th percentile", "highest"};

}  // namespace

// Everything Add and AddAbsent gather. The maps are ordered, and the chart functions rely on that
// to get times, levels and purchase numbers in ascending order without sorting.
struct BalanceAccumulator::State {
    double minutes = 0.0;
    int players = 0;
    // Goes from true to false once, at the end of the Add that passes the limit, and is not set
    // back. The stands and the OneByOne vectors are complete only while it is true and empty
    // afterwards.
    bool oneByOne = true;  // still at most kPlayersShownOneByOne players
    std::vector<std::string> profiles;
    // The key is the exact time as a double, so players share a point on the curve only when their
    // sample times are equal to the last bit.
    std::map<double, QuantileSketch> money;  // by sample time
    std::map<int, LevelFold> levels;
    std::map<std::string, std::map<int, QuantileSketch>> upgrades;  // upgrade, n-th purchase: times
    std::map<std::string, PlayerSummary::Adverts> advertTotals;     // by placement
    // Includes the banner, unlike ProfileFold::shown, which leaves it out.
    std::map<std::string, std::map<std::string, double>> shownBy;   // profile, placement
    std::map<std::string, double> minutesBy;                        // profile
    double playerMinutes = 0.0;
    std::map<std::string, ProfileFold> byProfile;
    QuantileSketch pacedGaps, unpacedGaps;
    std::uint64_t pacedUnderCooldown = 0;
    // The longest cool-down of the players added, used for the line in the gap chart.
    double cooldown = 0.0;
    std::vector<double> pacedOneByOne, unpacedOneByOne;
    QuantileSketch revenue;
    double revenueTotal = 0.0;
    std::vector<std::pair<std::uint64_t, double>> revenueOneByOne;  // (seed, revenue)
    std::vector<AbsentPlayer> absent;                               // the first kAbsentNamed
    std::vector<std::pair<std::string, int>> absentKinds;
};

BalanceAccumulator::BalanceAccumulator(double minutes) : state_(std::make_unique<State>()) { state_->minutes = minutes; }
BalanceAccumulator::~BalanceAccumulator() = default;

int BalanceAccumulator::players() const { return state_->players; }

// Folds one player in. The player that passes the limit is still recorded in detail here and only
// then is all detail dropped, so with a limit of 100 the 101st call makes the switch.
void BalanceAccumulator::Add(const PlayerSummary& p) {
    State& s = *state_;
    ++s.players;
    // Keeps first-seen order, which sets the order of the profile series and categories in the
    // charts.
    if (std::find(s.profiles.begin(), s.profiles.end(), p.player) == s.profiles.end()) s.profiles.push_back(p.player);
    const double played = PlayedSeconds(p, s.minutes);

    for (const auto& [t, money] : p.money) s.money[t].Add(money);

    // The time of the previous win. Starting at 0 makes the first level's time count from the
    // start of the run.
    double before = 0.0;
    int last = 0;
    // Files one stand under its level, creating the fold on first use. It serves won levels and
    // the one the run ended on alike, so both kinds enter the medians and the ranking of the
    // slowest.
    const auto stand = [&](int level, const LevelStand& st) {
        LevelFold& fold = s.levels[level];
        fold.wonAt.Add(st.wonAt);
        fold.spent.Add(st.spent);
        (st.stuck ? fold.stuck : fold.won) += 1;
        (st.stuck ? fold.spentStuck : fold.spentWonBy[p.player]).Add(st.spent);
        // The slowest few, the earlier player first among equals.
        const SlowPlayer slow{level, p.seed, p.player, st.spent / 60.0, st.stuck};
        // The list is sorted from most to fewest minutes, and upper_bound lands behind equal
        // entries. With 9, 7, 7, 5, 4 held, a new 7 goes in at index 3 and the 4 drops out, while
        // a new 4 would land at index 5 and be left out.
        const auto at = std::upper_bound(fold.slowest.begin(), fold.slowest.end(), slow,
                                         [](const SlowPlayer& a, const SlowPlayer& b) { return a.minutes > b.minutes; });
        if (static_cast<std::size_t>(at - fold.slowest.begin()) < kSlowestNamed) {
            fold.slowest.insert(at, slow);
            if (fold.slowest.size() > kSlowestNamed) fold.slowest.pop_back();
        }
        if (s.oneByOne) fold.stands.push_back(st);
    };
    // Relies on the wins being listed in the order they happened, because each level's time is the
    // difference to the win before. Wins at 60 s and 150 s give 60 s on the first level and 90 s
    // on the second.
    for (const auto& [level, t] : p.levelsWon) {
        last = level;
        stand(level, {t, t - before, false, p.player});
        before = t;
    }
    // Each player ends with exactly one stuck stand, on the level after the last one won. After a
    // last win of level 2 at 150 s in a run of 600 s, that is level 3 with 450 s spent; a player
    // without a win is stuck on level 1 for the whole run.
    stand(last + 1, {played, played - before, true, p.player});

    // Counts this player's purchases per upgrade, starting afresh for each player. The third
    // purchase of an upgrade is filed under 3 whatever other upgrades were bought in between, so
    // the purchases must come in time order.
    std::map<std::string, int> bought;
    for (const auto& [upgrade, t] : p.purchases) s.upgrades[upgrade][++bought[upgrade]].Add(t);

    // Sums the time actually played rather than players times plan length, so runs that ended
    // early do not dilute the rates per minute.
    s.playerMinutes += played / 60.0;
    s.minutesBy[p.player] += played / 60.0;
    ProfileFold& profile = s.byProfile[p.player];
    ++profile.count;
    profile.hours += played / 3600.0;
    profile.won += static_cast<double>(p.levelsWon.size());
    profile.revenue += p.revenue;
    for (const auto& [placement, entry] : p.adverts) {
        PlayerSummary::Adverts& t = s.advertTotals[placement];
        t.asked += entry.asked;
        t.shown += entry.shown;
        t.rewarded += entry.rewarded;
        s.shownBy[p.player][placement] += entry.shown;
        // The banner is left out because the profile chart shows full-screen adverts only.
        if (!entry.banner) profile.shown += entry.shown;
    }

    // Each paced gap against the player's own cool-down.
    for (const auto& [gap, paced] : p.interstitialGaps) {
        (paced ? s.pacedGaps : s.unpacedGaps).Add(gap);
        // A gap exactly as long as the cool-down is not counted as shorter.
        if (paced && gap < p.interstitialCooldown) ++s.pacedUnderCooldown;
        if (s.oneByOne) (paced ? s.pacedOneByOne : s.unpacedOneByOne).push_back(gap);
    }
    // The chart has room for one line, so the longest cool-down stands for all. The count of short
    // gaps does not use it and may differ from what the line suggests when players have different
    // cool-downs.
    s.cooldown = std::max(s.cooldown, p.interstitialCooldown);

    // Rounded to a millionth before it is added, so the total is the sum of the same values that
    // are drawn as bars.
    const double revenue = std::round(p.revenue * 1e6) / 1e6;
    s.revenue.Add(revenue);
    s.revenueTotal += revenue;
    if (s.oneByOne) s.revenueOneByOne.emplace_back(p.seed, revenue);

    if (s.oneByOne && s.players > kPlayersShownOneByOne) {
        // From here on the per-player charts are distributions: drop what drew them player by player.
        s.oneByOne = false;
        // Swapping with an empty temporary gives the memory back, where clear() would keep the
        // capacity, which RetainedBytes counts.
        for (auto& [level, fold] : s.levels) std::vector<LevelStand>().swap(fold.stands);
        std::vector<double>().swap(s.pacedOneByOne);
        std::vector<double>().swap(s.unpacedOneByOne);
        std::vector<std::pair<std::uint64_t, double>>().swap(s.revenueOneByOne);
    }
}

// Every absent player is counted under its kind, but only the first kAbsentNamed are kept by name.
// The reason is read before the final move, which empties the argument.
void BalanceAccumulator::AddAbsent(AbsentPlayer absent) {
    State& s = *state_;
    // The kind of absence is the reason's first words: "missing", "failed", "refused, not of this plan".
    const std::string kind = absent.why.substr(0, std::min(absent.why.find_first_of(":;("), absent.why.size()));
    // Cuts the blanks left before the punctuation: "failed (exit 1)" is first cut to "failed " and
    // then to "failed". A reason of blanks alone makes find_last_not_of return npos, and npos + 1
    // wraps to 0, giving an empty kind instead of an error.
    const std::string trimmed = kind.substr(0, kind.find_last_not_of(' ') + 1);
    const auto it = std::find_if(s.absentKinds.begin(), s.absentKinds.end(), [&](const auto& k) { return k.first == trimmed; });
    if (it == s.absentKinds.end()) s.absentKinds.emplace_back(trimmed, 1);
    else ++it->second;
    if (s.absent.size() < kAbsentNamed) s.absent.push_back(std::move(absent));
}

// Walks all containers and adds capacity rather than size, since spare room in a vector is held
// too. Only the characters of the absent players' reasons are counted; other strings count with
// their object size. A container added to State must be added here by hand.
std::size_t BalanceAccumulator::RetainedBytes() const {
    const State& s = *state_;
    std::size_t bytes = sizeof(State) + NodeBytes(s.money) + NodeBytes(s.levels) + NodeBytes(s.upgrades) +
                        NodeBytes(s.advertTotals) + NodeBytes(s.shownBy) + NodeBytes(s.minutesBy) + NodeBytes(s.byProfile);
    for (const auto& [t, sketch] : s.money) bytes += sketch.RetainedBytes();
    for (const auto& [level, fold] : s.levels) {
        bytes += fold.wonAt.RetainedBytes() + fold.spent.RetainedBytes() + fold.spentStuck.RetainedBytes() +
                 NodeBytes(fold.spentWonBy) + fold.slowest.capacity() * sizeof(SlowPlayer) +
                 fold.stands.capacity() * sizeof(LevelStand);
        for (const auto& [profile, sketch] : fold.spentWonBy) bytes += sketch.RetainedBytes();
    }
    for (const auto& [upgrade, levels] : s.upgrades) {
        bytes += NodeBytes(levels);
        for (const auto& [n, sketch] : levels) bytes += sketch.RetainedBytes();
    }
    for (const auto& [profile, placements] : s.shownBy) bytes += NodeBytes(placements);
    bytes += s.pacedGaps.RetainedBytes() + s.unpacedGaps.RetainedBytes() + s.revenue.RetainedBytes();
    bytes += (s.pacedOneByOne.capacity() + s.unpacedOneByOne.capacity()) * sizeof(double) +
             s.revenueOneByOne.capacity() * sizeof(std::pair<std::uint64_t, double>);
    bytes += s.profiles.capacity() * sizeof(std::string) + s.absent.capacity() * sizeof(AbsentPlayer) +
             s.absentKinds.capacity() * sizeof(std::pair<std::string, int>);
    for (const AbsentPlayer& a : s.absent) bytes += a.why.capacity();
    return bytes;
}

namespace {

using State = BalanceAccumulator::State;

// Each point takes the percentiles over the players that have a sample at that time, so where runs
// end at different times the right end of the curve rests on fewer players.
Chart MoneyCurve(const State& s) {
    Chart chart{"money", "Money over time", "game minutes", "money", false, {}, {}, ""};
    ChartSeries low{"10th percentile", {}}, median{"median", {}}, high{"90th percentile", {}};
    bool approximate = false;
    for (const auto& [t, values] : s.money) {
        low.points.emplace_back(Minutes(t), values.Percentile(10));
        median.points.emplace_back(Minutes(t), values.Percentile(50));
        high.points.emplace_back(Minutes(t), values.Percentile(90));
        approximate = approximate || !values.exact();
    }
    chart.series = {low, median, high};
    chart.note = "The balance after each 10 game seconds, across players." + ApproximateNote(approximate);
    return chart;
}

// Draws the spread of the times from the start, with players still on a level included. With three
// players, of whom two win level 1 and one of these wins level 2, the labels read 2 won and 1
// still on it, then 1 won and 1 still on it, both of 3.
Chart LevelTimes(const State& s) {
    Chart chart{"levels", "Time to win each level, every player", "level", "game minutes from the start", true, {}, {}, ""};
    ChartSeries median{"median", {}}, first{"fastest", {}}, last{"slowest", {}};
    // Levels exist even when nobody won, because each player has a stuck stand. This flag, and not
    // an empty chart, is therefore what selects the note for a run without wins.
    bool anyWon = false, approximate = false;
    for (const auto& [level, fold] : s.levels) {
        anyWon = anyWon || fold.won > 0;
        approximate = approximate || !fold.wonAt.exact();
        // Taken before the category is pushed, so it is the index the new category is about to
        // get.
        const double x = static_cast<double>(chart.categories.size());
        chart.categories.push_back("level " + std::to_string(level) + " (" + std::to_string(fold.won) + " won, " +
                                   std::to_string(fold.stuck) + " still on it, of " + std::to_string(s.players) + ")");
        median.points.emplace_back(x, Minutes(fold.wonAt.Percentile(50)));
        first.points.emplace_back(x, Minutes(fold.wonAt.min()));
        last.points.emplace_back(x, Minutes(fold.wonAt.max()));
    }
    chart.series = {median, first, last};
    chart.note = anyWon ? "Game time from a fresh start at which each level was won, over every player that reached it. A "
                          "player still on a level when its run ended counts there with the run's end, so a stall shows as the "
                          "slowest time and lifts the median; beside each level how many won it and how many were still on it." +
                              ApproximateNote(approximate)
                        : "No player won a level in this run.";
    return chart;
}

// Adds the spread of `values` at x to `series`: always all seven marks, in order, so that the
// table beside the chart reads the same way on every level.
void AddSpread(ChartSeries& series, double x, const QuantileSketch& values) {
    // A level nobody is stuck on gets no marks, and Percentile is not asked of an empty sketch.
    if (values.count() == 0) return;
    for (const double p : kSpreadPercentiles) series.points.emplace_back(x, Minutes(values.Percentile(p)));
}

// Makes one series per profile, in the order of s.profiles, and one for stuck players at the end.
// It sets no categories: x is the level number itself.
Chart PlayerTimes(const State& s) {
    Chart chart{"players", "Minutes on each level, player by player", "level", "game minutes on the level", false, {}, {}, ""};
    chart.dots = true;
    std::vector<ChartSeries> series;
    for (const std::string& p : s.profiles) series.push_back({p + " won it", {}});
    ChartSeries stuck{"still on it when the run ended", {}};
    bool approximate = false;
    for (const auto& [level, fold] : s.levels) {
        // Past the limit the stands are gone, so the marks come from the sketches; the same series
        // are filled either way.
        if (!s.oneByOne) {
            for (std::size_t i = 0; i < s.profiles.size(); ++i)
                if (const auto it = fold.spentWonBy.find(s.profiles[i]); it != fold.spentWonBy.end()) {
                    AddSpread(series[i], level, it->second);
                    approximate = approximate || !it->second.exact();
                }
            AddSpread(stuck, level, fold.spentStuck);
            approximate = approximate || !fold.spentStuck.exact();
            continue;
        }
        for (const LevelStand& st : fold.stands) {
            const std::pair<double, double> point(level, Minutes(st.spent));
            if (st.stuck) {
                stuck.points.push_back(point);
                continue;
            }
            const auto it = std::find(s.profiles.begin(), s.profiles.end(), st.profile);
            // The position in s.profiles is also the index in series. The search is not checked
            // for a miss because Add lists a player's profile before it stores any stand with it.
            series[static_cast<std::size_t>(it - s.profiles.begin())].points.push_back(point);
        }
    }
    series.push_back(stuck);
    chart.series = series;
    if (s.oneByOne) {
        chart.note = "One mark per player and level: the game minutes from winning the level before (or the start) to winning "
                     "this one; a player whose run ended on a level is marked with the minutes it had spent on it by then.";
    } else {
        chart.title = "Minutes on each level, the spread of the players";
        chart.note = "Over " + std::to_string(kPlayersShownOneByOne) +
                     " players, in place of one mark per player: for each level and profile, the players that won it "
                     "marked at the lowest, the 10th, 25th, 50th, 75th and 90th percentile and the highest of their game "
                     "minutes from winning the level before (or the start) to winning this one; the players whose run "
                     "ended on the level the same way with the minutes they had spent on it. The slowest players are "
                     "named above." + ApproximateNote(approximate);
    }
    return chart;
}

// Besides the chart it appends to `flags`, up to two lines per level: one when the median falls
// below that of the level before, one when the slowest player is far above the median.
Chart Pacing(const State& s, const IntendedMinutes& intended, std::vector<std::string>& flags) {
    Chart chart{"pacing", "Minutes on each level against the intended pacing", "level", "game minutes on the level", true, {}, {}, ""};
    ChartSeries target{"intended", {}}, median{"median", {}}, slowest{"slowest", {}}, off{"median minus intended", {}};
    // Negative means that no level has been seen yet, so the first level is not compared with
    // anything.
    double previous = -1.0;
    int previousLevel = 0;
    bool approximate = false;
    for (const auto& [level, fold] : s.levels) {
        approximate = approximate || !fold.spent.exact();
        const double m = Minutes(fold.spent.Percentile(50)), worst = Minutes(fold.spent.max());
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
        // Compares with the level just before it only, not with the highest so far: medians of 5,
        // 3 and 4 minutes flag the second level and not the third.
        if (previous >= 0.0 && m < previous) {
            std::snprintf(line, sizeof line, "level %d: median %.3g min, below level %d's %.3g min", level, m, previousLevel, previous);
            flags.push_back(line);
        }
        // Strictly more than three times: with a median of 2, a slowest time of 6 is not flagged
        // and 6.1 is. Without the first test, a median that rounds to 0 would flag any slower
        // player.
        if (m > 0.0 && worst > 3.0 * m) {
            std::snprintf(line, sizeof line, "level %d: slowest player %.3g min, over 3 x the median %.3g min", level, worst, m);
            flags.push_back(line);
        }
        previous = m;
        previousLevel = level;
    }
    chart.series = {target, median, slowest, off};
    // Without a target the two series that depend on it are left out altogether instead of being
    // listed without points.
    if (!intended) chart.series = {median, slowest};
    chart.note = "Game minutes from winning the level before (or the start) to winning this one, over every player that "
                 "reached the level (one still on it at the end counts with its minutes so far), against the designer's "
                 "pacing (LevelData.pacingMinutes, and past its end pacingStepPastList more for each level)." +
                 ApproximateNote(approximate);
    return chart;
}

// Each median covers only the players that got as far as the n-th purchase, so a line can fall. If
// three players first buy at 1, 5 and 9 minutes and only the first buys again, at 3, the medians
// are 5 and then 3.
Chart UpgradeTimes(const State& s) {
    Chart chart{"upgrades", "When each upgrade level is bought", "upgrade level", "game minutes (median)", false, {}, {}, ""};
    bool approximate = false;
    for (const auto& [upgrade, levels] : s.upgrades) {
        ChartSeries series{upgrade, {}};
        for (const auto& [level, times] : levels) {
            series.points.emplace_back(level, Minutes(times.Percentile(50)));
            approximate = approximate || !times.exact();
        }
        chart.series.push_back(series);
    }
    chart.note = "The n-th purchase of each upgrade in a run, paid or free, at its median game time." + ApproximateNote(approximate);
    return chart;
}

// Rounds to four decimals: 30 adverts over 400 minutes give 0.075. The caller must keep the
// minutes above zero.
double PerPlayerMinute(double total, double playerMinutes) { return std::round(total / playerMinutes * 1e4) / 1e4; }

// Returns 0 for a missing key, and works on a const map, where operator[] is not available.
double Lookup(const std::map<std::string, double>& map, const std::string& key) {
    const auto it = map.find(key);
    return it == map.end() ? 0.0 : it->second;
}

Chart AdvertsPerMinute(const State& s) {
    Chart chart{"adverts", "Adverts per player-minute by placement", "placement", "per player and game minute", true, {}, {}, ""};
    ChartSeries asked{"asked", {}}, shown{"shown", {}}, rewarded{"rewarded", {}};
    std::vector<ChartSeries> byProfile;
    for (const std::string& p : s.profiles) byProfile.push_back({"shown, " + p, {}});
    // The floor avoids a division by zero when no time was played; then the counts are normally
    // zero too, and so are the rates.
    const double playerMinutes = std::max(1e-9, s.playerMinutes);
    // An empty map to refer to for a profile without adverts. As both arms of the conditional
    // below are then const maps that outlive the call, it yields a reference and copies nothing.
    static const std::map<std::string, double> none;
    for (const auto& [placement, t] : s.advertTotals) {
        const double x = static_cast<double>(chart.categories.size());
        chart.categories.push_back(placement);
        asked.points.emplace_back(x, PerPlayerMinute(t.asked, playerMinutes));
        shown.points.emplace_back(x, PerPlayerMinute(t.shown, playerMinutes));
        rewarded.points.emplace_back(x, PerPlayerMinute(t.rewarded, playerMinutes));
        for (std::size_t i = 0; i < s.profiles.size(); ++i) {
            const auto by = s.shownBy.find(s.profiles[i]);
            // Divides by the minutes of this profile alone, so profiles with different numbers of
            // players can be compared. A placement the profile was not shown gets a point at 0,
            // which keeps the series aligned with the categories.
            byProfile[i].points.emplace_back(x, PerPlayerMinute(Lookup(by == s.shownBy.end() ? none : by->second, placement),
                                                                std::max(1e-9, Lookup(s.minutesBy, s.profiles[i]))));
        }
    }
    chart.series = {asked, shown, rewarded};
    // With a single profile its series would repeat the overall "shown" series, so it is left out.
    if (s.profiles.size() > 1) chart.series.insert(chart.series.end(), byProfile.begin(), byProfile.end());
    chart.note = "Per player and game minute: the players' counts added up and divided by the minutes they all played "
                 "(times 60 for an hour). Asked: requests the game made; shown: adverts on screen (the rest were answered "
                 "\"not ready\" or failed to display); rewarded: rewards paid; then what each profile was shown. The banner "
                 "(\"default\") counts each paid impression as shown.";
    return chart;
}

// The rates are totals over total hours, not averages of the players' own rates: 1 level in 1 hour
// and 9 levels in 3 hours give 10 / 4 = 2.5, where averaging 1 and 3 would give 2.
Chart Profiles(const State& s) {
    Chart chart{"profiles", "Each player profile", "profile", "per player and game hour", true, {}, {}, ""};
    ChartSeries levels{"levels won", {}}, adverts{"adverts shown", {}}, revenue{"revenue", {}};
    for (const std::string& name : s.profiles) {
        // Cannot throw for a missing key, because the same Add call lists the profile and creates
        // its entry.
        const ProfileFold& p = s.byProfile.at(name);
        const double hours = std::max(p.hours, 1e-9);
        const double x = static_cast<double>(chart.categories.size());
        chart.categories.push_back(name + " (" + std::to_string(p.count) + " players)");
        levels.points.emplace_back(x, std::round(p.won / hours * 1000.0) / 1000.0);
        adverts.points.emplace_back(x, std::round(p.shown / hours * 1000.0) / 1000.0);
        revenue.points.emplace_back(x, std::round(p.revenue / hours * 1e6) / 1e6);
    }
    chart.series = {levels, adverts, revenue};
    chart.note = "Levels won, full-screen adverts shown (interstitials and rewarded, the banner left out) and the network's "
                 "revenue estimate, each per player and game hour of the profile's players.";
    return chart;
}

Chart InterstitialGaps(const State& s) {
    Chart chart{"interstitials", "Interstitial gaps against the cool-down", "gap, shortest first", "game seconds", false, {}, {}, ""};
    ChartSeries before{"gap before a paced interstitial", {}}, nextLevel{"gap before one on the way to the next level", {}},
        line{"cool-down", {}};
    const std::uint64_t pacedCount = s.pacedGaps.count();
    if (s.oneByOne) {
        // Sorted as copies, because the state is const and has to stay as it was for later calls.
        std::vector<double> paced = s.pacedOneByOne, unpaced = s.unpacedOneByOne;
        std::sort(paced.begin(), paced.end());
        std::sort(unpaced.begin(), unpaced.end());
        for (std::size_t i = 0; i < paced.size(); ++i) before.points.emplace_back(static_cast<double>(i + 1), paced[i]);
        for (std::size_t i = 0; i < unpaced.size(); ++i) nextLevel.points.emplace_back(static_cast<double>(i + 1), unpaced[i]);
        // The cool-down line runs from rank 1 to the larger number of gaps, but at least to 2, so
        // that it has some length even with one gap or none.
        line.points = {{1.0, s.cooldown},
                       {static_cast<double>(std::max<std::size_t>(std::max(paced.size(), unpaced.size()), 2)), s.cooldown}};
    } else {
        chart.xLabel = "share of the gaps, shortest first (%)";
        // Here x is a percentile from 0 to 100 and no longer a rank, which gives 21 points however
        // many gaps there are. A kind without gaps gets no points.
        for (int p = 0; p <= 100; p += 5) {
            if (s.pacedGaps.count() > 0) before.points.emplace_back(p, s.pacedGaps.Percentile(p));
            if (s.unpacedGaps.count() > 0) nextLevel.points.emplace_back(p, s.unpacedGaps.Percentile(p));
        }
        line.points = {{0.0, s.cooldown}, {100.0, s.cooldown}};
    }
    chart.series = {before, nextLevel, line};
    if (pacedCount == 0 && s.unpacedGaps.count() == 0) {
        chart.note = "No two interstitials were shown in one run.";
    } else {
        chart.note = "Game time between one interstitial on screen and the next, across players. The pacing holds paced ones "
                     "back for the cool-down; the one on the way to the next level is not paced. " +
                     std::to_string(s.pacedUnderCooldown) + " of " + std::to_string(pacedCount) +
                     " paced gaps were shorter than the cool-down.";
        if (!s.oneByOne)
            chart.note += " Over " + std::to_string(kPlayersShownOneByOne) +
                          " players, the gaps are drawn by percentile (every 5 %, from the shortest to the longest) in place "
                          "of one mark per gap." + ApproximateNote(!s.pacedGaps.exact() || !s.unpacedGaps.exact());
    }
    return chart;
}

// Draws a bar per player in the order added, labelled with the seed, or past the limit one bar for
// each of the seven spread marks.
Chart Revenue(const State& s) {
    Chart chart{"revenue", "Revenue estimate from the stand-in network", "player (seed)", "revenue", true, {}, {}, ""};
    ChartSeries revenue{"revenue", {}};
    if (s.oneByOne) {
        for (const auto& [seed, value] : s.revenueOneByOne) {
            revenue.points.emplace_back(static_cast<double>(chart.categories.size()), value);
            chart.categories.push_back(std::to_string(seed));
        }
    } else {
        chart.xLabel = "players, by their revenue";
        for (std::size_t i = 0; i < std::size(kSpreadPercentiles); ++i) {
            revenue.points.emplace_back(static_cast<double>(i), std::round(s.revenue.Percentile(kSpreadPercentiles[i]) * 1e6) / 1e6);
            chart.categories.push_back(kSpreadNames[i]);
        }
    }
    chart.series = {revenue};
    // The total is a sum of amounts rounded to a millionth, so revenue below half a millionth per
    // player also ends up here as none.
    if (s.revenueTotal == 0.0) {
        chart.note = "No paid impression was reported.";
    } else {
        char text[200];
        const double count = static_cast<double>(std::max(s.players, 1));
        // The hourly figure uses the plan's run length, not the time played that Profiles divides
        // by. With 12 in all, 4 players and a plan of 30 minutes, it prints 12, then 3 per player
        // and 6 per player and hour.
        std::snprintf(text, sizeof text,
                      "Paid impressions at the network's revenue per impression: %.4f in all, %.4f per player, %.4f per "
                      "player and game hour.",
                      s.revenueTotal, s.revenueTotal / count, s.revenueTotal / count / std::max(s.minutes / 60.0, 1e-9));
        chart.note = text;
        if (!s.oneByOne)
            chart.note += " Over " + std::to_string(kPlayersShownOneByOne) +
                          " players, a bar for the lowest, the 10th, 25th, 50th, 75th and 90th percentile and the highest "
                          "revenue of a player in place of a bar per player." + ApproximateNote(!s.revenue.exact());
    }
    return chart;
}

// Each point becomes an array of two numbers, [x, y], and a series without points an empty array
// instead of null.
Json PointsJson(const ChartSeries& s) {
    Json points = Json::array();
    for (const auto& [x, y] : s.points) points.push_back({x, y});
    return points;
}

}  // namespace

// Only reads the state, so it can be called between calls to Add and again later.
BalanceFigures BalanceAccumulator::Figures(const IntendedMinutes& intendedMinutes, int planned) const {
    const State& s = *state_;
    BalanceFigures figures;
    figures.players = s.players;
    figures.minutes = s.minutes;
    int absent = 0;
    // Summed from the kinds because the list of named players is capped: of 80 absent players the
    // list holds 50, while the kinds add up to 80.
    for (const auto& [kind, count] : s.absentKinds) absent += count;
    figures.planned = planned > 0 ? planned : s.players + absent;
    figures.absent = s.absent;
    figures.absentKinds = s.absentKinds;
    figures.profiles = s.profiles;
    // Pacing fills figures.flags while this list is built. The order here is the order of the
    // charts in the written JSON.
    figures.charts = {MoneyCurve(s), LevelTimes(s), PlayerTimes(s), Pacing(s, intendedMinutes, figures.flags), UpgradeTimes(s),
                      AdvertsPerMinute(s), Profiles(s), InterstitialGaps(s), Revenue(s)};
    for (const auto& [level, fold] : s.levels)
        for (SlowPlayer slow : fold.slowest) {
            // Rounded only now, on a copy, so that the ranking in Add compares the full values and
            // near-equal times keep their true order.
            slow.minutes = std::round(slow.minutes * 1000.0) / 1000.0;
            figures.slowest.push_back(slow);
        }
    return figures;
}

// Fields read with value() may be missing and fall back to a default; those read with at() must be
// there or it throws. So a report may lack its money samples, wins or purchases, but not "adverts"
// with its "byPlacement" and "revenue", nor a field of a listed sample, win or purchase.
PlayerSummary SummarizeReport(const nlohmann::json& report, std::uint64_t seed) {
    PlayerSummary p;
    p.seed = seed;
    // The check must come first, since operator[] on a const JSON object must not be used with a
    // key it lacks.
    if (report.contains("plan")) p.player = report["plan"].value("player", "");
    for (const Json& s : report.value("moneyOverTime", Json::array())) p.money.emplace_back(s.at("t").get<double>(), s.at("money").get<double>());
    for (const Json& won : report.value("levelsWon", Json::array())) p.levelsWon.emplace_back(won.at("level").get<int>(), won.at("t").get<double>());
    for (const Json& b : report.value("purchases", Json::array())) p.purchases.emplace_back(b.at("upgrade").get<std::string>(), b.at("t").get<double>());
    const Json& adverts = report.at("adverts");
    for (const auto& [placement, entry] : adverts.at("byPlacement").items())
        p.adverts[placement] = {entry.value("asked", 0.0), entry.value("shown", 0.0), entry.value("rewarded", 0.0),
                                entry.value("kind", std::string()) == "banner"};
    // A gap that does not say whether it was paced counts as paced, and so is held against the
    // cool-down.
    for (const Json& g : adverts.value("interstitialGaps", Json::array())) p.interstitialGaps.emplace_back(g.at("gap").get<double>(), g.value("paced", true));
    p.interstitialCooldown = adverts.value("interstitialCooldown", 0.0);
    p.revenue = adverts.at("revenue").get<double>();
    // The default of 0 is what makes PlayedSeconds fall back to the plan's run length.
    p.gameSeconds = report.value("gameSeconds", 0.0);
    // The profile named in the plan goes first; the one at the top level of the report counts only
    // when the plan gives none.
    if (p.player.empty()) p.player = report.value("player", "");
    return p;
}

// Uses ordered_json so that the keys are written in the order they are assigned here rather than
// sorted by name.
nlohmann::ordered_json ToJson(const BalanceFigures& figures) {
    nlohmann::ordered_json out;
    out["players"] = figures.players;
    out["planned"] = figures.planned;
    out["minutes"] = figures.minutes;
    // Started as an array on purpose: a default-constructed value would be written as null, not
    // [], when nobody is absent. The other lists below are started the same way.
    nlohmann::ordered_json absent = nlohmann::ordered_json::array();
    for (const AbsentPlayer& a : figures.absent) absent.push_back({{"index", a.index}, {"seed", a.seed}, {"why", a.why}});
    out["absent"] = absent;
    out["profiles"] = figures.profiles;
    out["flags"] = figures.flags;
    nlohmann::ordered_json slowest = nlohmann::ordered_json::array();
    for (const SlowPlayer& p : figures.slowest)
        slowest.push_back({{"level", p.level}, {"seed", p.seed}, {"player", p.player}, {"minutes", p.minutes}, {"stillOnIt", p.stillOnIt}});
    out["slowest"] = slowest;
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
