// The balance figures folded one player at a time, in-process: percentiles exact while few and
// within their stated error once many, what the fold keeps and the page it writes no larger for
// ten times the players, per-player charts for a small run and distributions for a large one,
// the slowest players named, and the absent ones counted when there are many.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/balance/balance_figures.h"
#include "app/balance/balance_page.h"
#include "app/balance/quantile_sketch.h"
#include "tests/support/synthetic_players.h"

namespace pw::test {
namespace {

double NearestRank(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
    return values[std::min(values.size() - 1, rank == 0 ? 0 : rank - 1)];
}

struct Distribution {
    const char* name;
    std::function<double(std::uint64_t)> value;
};

TEST(QuantileSketch, ExactWhileFewAndWithinItsErrorOnceManyWhateverTheOrder) {
    const Distribution distributions[] = {
        {"uniform money", [](std::uint64_t i) { return std::floor(1e5 * SyntheticSpread(i, 1)); }},
        {"heavy tail", [](std::uint64_t i) { return std::exp(12.0 * SyntheticSpread(i, 2)); }},
        {"zeros, negatives and small", [](std::uint64_t i) { return i % 3 == 0 ? 0.0 : (SyntheticSpread(i, 3) - 0.5) * 0.02; }},
        {"one value", [](std::uint64_t) { return 42.5; }},
    };
    for (const Distribution& d : distributions) {
        for (const std::uint64_t n : {std::uint64_t{1000}, std::uint64_t{50000}}) {
            SCOPED_TRACE(std::string(d.name) + ", " + std::to_string(n) + " values");
            QuantileSketch forward, backward;
            std::vector<double> values;
            for (std::uint64_t i = 0; i < n; ++i) {
                values.push_back(d.value(i));
                forward.Add(values.back());
                backward.Add(d.value(n - 1 - i));
            }
            EXPECT_EQ(forward.exact(), n <= QuantileSketch::kExactValues);
            EXPECT_EQ(forward.min(), *std::min_element(values.begin(), values.end()));
            EXPECT_EQ(forward.max(), *std::max_element(values.begin(), values.end()));
            for (const double p : {0.0, 1.0, 10.0, 25.0, 50.0, 75.0, 90.0, 99.0, 100.0}) {
                const double want = NearestRank(values, p), got = forward.Percentile(p);
                EXPECT_EQ(backward.Percentile(p), got) << "the order the values came in changes nothing, at " << p;
                if (forward.exact())
                    EXPECT_EQ(got, want) << p;
                else
                    EXPECT_LE(std::abs(got - want), QuantileSketch::kRelativeError * std::abs(want) + 1e-6) << p << ": " << want;
            }
        }
    }
    // Binned, it keeps as much for a million values as for ten thousand.
    QuantileSketch some, many;
    for (std::uint64_t i = 0; i < 1000000; ++i) {
        if (i < 10000) some.Add(std::exp(12.0 * SyntheticSpread(i, 2)));
        many.Add(std::exp(12.0 * SyntheticSpread(i, 2)));
    }
    EXPECT_LE(many.RetainedBytes(), some.RetainedBytes() * 5 / 4);
    EXPECT_LT(many.RetainedBytes(), 64u * 1024u);
}

struct Fold {
    std::size_t retained = 0, json = 0, page = 0;
    BalanceFigures figures;
};

Fold FoldSynthetic(int players) {
    BalanceAccumulator fold(10.0);
    for (int i = 0; i < players; ++i) fold.Add(SyntheticPlayer(i));
    Fold out;
    out.retained = fold.RetainedBytes();
    out.figures = fold.Figures([](int level) { return 0.5 * level; });
    out.json = ToJson(out.figures).dump(2).size();
    out.page = BalancePage(out.figures).size();
    return out;
}

const Chart& ChartOf(const BalanceFigures& figures, const std::string& id) {
    const auto it = std::find_if(figures.charts.begin(), figures.charts.end(), [&](const Chart& c) { return c.id == id; });
    EXPECT_NE(it, figures.charts.end()) << id;
    return *it;
}

TEST(BalanceAccumulator, WhatItKeepsAndTheFiguresAndPageItWritesDoNotGrowWithThePlayers) {
    const Fold thousands = FoldSynthetic(2000), tens = FoldSynthetic(20000);
    EXPECT_LE(tens.retained, thousands.retained + thousands.retained / 20) << thousands.retained << " bytes, then " << tens.retained;
    // Only the counts in the text grow, by a digit here and there.
    EXPECT_LE(tens.json, thousands.json + thousands.json / 50) << thousands.json << " bytes, then " << tens.json;
    EXPECT_LE(tens.page, thousands.page + thousands.page / 50) << thousands.page << " bytes, then " << tens.page;
    EXPECT_LT(tens.page, std::size_t{400} * 1024) << "a page a browser opens at once";

    // The distributions are those of the players: the median money at the end within the
    // sketch's error of the exact one, the levels' counts exact.
    std::vector<double> finals;
    for (int i = 0; i < 20000; ++i) finals.push_back(SyntheticPlayer(i).money.back().second);
    const Chart& money = ChartOf(tens.figures, "money");
    const double median = money.series[1].points.back().second, exact = NearestRank(finals, 50);
    EXPECT_LE(std::abs(median - exact), QuantileSketch::kRelativeError * exact) << exact;
    int won1 = 0;
    for (int i = 0; i < 20000; ++i) won1 += SyntheticPlayer(i).levelsWon.empty() ? 0 : 1;
    EXPECT_EQ(ChartOf(tens.figures, "levels").categories[0],
              "level 1 (" + std::to_string(won1) + " won, " + std::to_string(20000 - won1) + " still on it, of 20000)");
}

TEST(BalanceAccumulator, PerPlayerChartsForASmallRunDistributionsForALargeOneAndTheSlowestNamed) {
    const Fold small = FoldSynthetic(kPlayersShownOneByOne), large = FoldSynthetic(kPlayersShownOneByOne + 1);
    // A small run: a revenue bar per player (by seed), every gap, a mark per player and level.
    const Chart& revenue = ChartOf(small.figures, "revenue");
    ASSERT_EQ(revenue.categories.size(), static_cast<std::size_t>(kPlayersShownOneByOne));
    EXPECT_EQ(revenue.categories[7], "8");
    EXPECT_EQ(revenue.series[0].points[7].second, SyntheticPlayer(7).revenue);
    EXPECT_EQ(ChartOf(small.figures, "interstitials").series[0].points.size(), 2u * kPlayersShownOneByOne);
    std::size_t marks = 0, stands = 0;
    for (const ChartSeries& s : ChartOf(small.figures, "players").series) marks += s.points.size();
    for (int i = 0; i < kPlayersShownOneByOne; ++i) stands += SyntheticPlayer(i).levelsWon.size() + 1;
    EXPECT_EQ(marks, stands);

    // One more player: the same charts as distributions, of the same players' values.
    const Chart& spread = ChartOf(large.figures, "revenue");
    EXPECT_EQ(spread.categories, (std::vector<std::string>{"lowest", "10th percentile", "25th percentile", "median",
                                                           "75th percentile", "90th percentile", "highest"}));
    std::vector<double> revenues;
    for (int i = 0; i <= kPlayersShownOneByOne; ++i) revenues.push_back(SyntheticPlayer(i).revenue);
    EXPECT_EQ(spread.series[0].points[3].second, NearestRank(revenues, 50));
    EXPECT_EQ(spread.series[0].points[6].second, *std::max_element(revenues.begin(), revenues.end()));
    const Chart& gaps = ChartOf(large.figures, "interstitials");
    EXPECT_EQ(gaps.series[0].points.size(), 21u) << "every 5 %";
    EXPECT_NE(gaps.note.find(" of " + std::to_string(2 * (kPlayersShownOneByOne + 1)) + " paced gaps"), std::string::npos) << gaps.note;
    for (const ChartSeries& s : ChartOf(large.figures, "players").series) EXPECT_LE(s.points.size(), 7u * 7u) << s.name;

    // The slowest players of each level, by name, slowest first: the same in both forms.
    for (const Fold* f : {&small, &large}) {
        const int players = f == &small ? kPlayersShownOneByOne : kPlayersShownOneByOne + 1;
        std::vector<std::pair<double, std::uint64_t>> onLevel1;  // (minutes, seed)
        for (int i = 0; i < players; ++i) {
            const PlayerSummary p = SyntheticPlayer(i);
            onLevel1.emplace_back((p.levelsWon.empty() ? p.gameSeconds : p.levelsWon[0].second) / 60.0, p.seed);
        }
        std::stable_sort(onLevel1.begin(), onLevel1.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<SlowPlayer> level1;
        for (const SlowPlayer& s : f->figures.slowest)
            if (s.level == 1) level1.push_back(s);
        ASSERT_EQ(level1.size(), kSlowestNamed);
        for (std::size_t i = 0; i < kSlowestNamed; ++i) {
            EXPECT_EQ(level1[i].seed, onLevel1[i].second) << i;
            EXPECT_NEAR(level1[i].minutes, onLevel1[i].first, 5e-4) << i;
        }
    }
    EXPECT_NE(BalancePage(large.figures).find("<table id=\"slowest\">"), std::string::npos);

    // The table beside a chart of marks holds every mark at a level, not only the first: each
    // player of a small run, the seven percentiles of a large one.
    const auto level1Cell = [](const BalanceFigures& figures) {
        const std::string page = BalancePage(figures);
        const std::size_t table = page.find("<table data-chart=\"players\"");
        const std::size_t row = page.find("<tr><td>1</td><td>", table) + 18;
        return page.substr(row, page.find("</td>", row) - row);  // the first profile's marks
    };
    int idleWon1 = 0;
    for (int i = 0; i < kPlayersShownOneByOne; i += 3) idleWon1 += SyntheticPlayer(i).levelsWon.empty() ? 0 : 1;
    const std::string smallCell = level1Cell(small.figures), largeCell = level1Cell(large.figures);
    EXPECT_EQ(std::count(smallCell.begin(), smallCell.end(), ',') + 1, idleWon1) << smallCell;
    EXPECT_EQ(std::count(largeCell.begin(), largeCell.end(), ','), 6) << largeCell;
}

TEST(BalanceAccumulator, ManyAbsentPlayersAreCountedByWhyAndTheFirstNamed) {
    BalanceAccumulator fold(10.0);
    for (int i = 0; i < 1000; ++i) {
        if (i % 4 == 0) {
            fold.Add(SyntheticPlayer(i));
            continue;
        }
        fold.AddAbsent({i, static_cast<std::uint64_t>(i + 1),
                        i % 4 == 1 ? "missing" : i % 4 == 2 ? "failed (exit 1); see players/" + std::to_string(i) + ".log"
                                                            : "refused, not of this plan: it was made under other options"});
    }
    const BalanceFigures figures = fold.Figures({}, 1000);
    EXPECT_EQ(figures.players, 250);
    EXPECT_EQ(figures.planned, 1000);
    ASSERT_EQ(figures.absent.size(), kAbsentNamed);
    EXPECT_EQ(figures.absent.front().index, 1);
    EXPECT_EQ(figures.absentKinds, (std::vector<std::pair<std::string, int>>{{"missing", 250}, {"failed", 250}, {"refused, not of this plan", 250}}));
    const std::string page = BalancePage(figures);
    EXPECT_NE(page.find("Incomplete: 250 of 1000 planned players reported."), std::string::npos);
    EXPECT_NE(page.find("250 missing, 250 failed, 250 refused, not of this plan"), std::string::npos);
    EXPECT_NE(page.find("and " + std::to_string(750 - kAbsentNamed) + " more players after player " +
                        std::to_string(figures.absent.back().index)),
              std::string::npos);
    EXPECT_EQ(page.find("data-complete=\"true\""), std::string::npos);
}

}  // namespace
}  // namespace pw::test
