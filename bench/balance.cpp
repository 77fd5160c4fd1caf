// `balance merge`'s figures for many players: BM_BalanceFold/N folds N made-up players
// (tests/support/synthetic_players.h) one at a time, as the merge folds reports, and writes the
// figures and the page. Counters: retained_kb (what the fold holds on to once every player is
// in), figures_kb and page_kb (figures.json and balance.html), us_per_player, and ratio = the
// retained memory over that for 1,000 players (1: flat in the number of players).
// The whole program, reading reports from disk, is measured by scripts/balance-merge-figures.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/balance/balance_figures.h"
#include "app/balance/balance_page.h"
#include "tests/support/synthetic_players.h"

namespace pw {
namespace {

struct FoldSize {
    std::size_t retained = 0, figures = 0, page = 0;
};

FoldSize Fold(int players) {
    BalanceAccumulator fold(10.0);
    for (int i = 0; i < players; ++i) fold.Add(test::SyntheticPlayer(i));
    const BalanceFigures figures = fold.Figures([](int level) { return 0.5 * level; });
    return {fold.RetainedBytes(), ToJson(figures).dump(2).size() + 1, BalancePage(figures).size()};
}

void BM_BalanceFold(benchmark::State& state) {
    static const FoldSize reference = Fold(1000);
    const int players = static_cast<int>(state.range(0));
    FoldSize size;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        size = Fold(players);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(size);
    }
    const double iterations = static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.counters["retained_kb"] = static_cast<double>(size.retained) / 1024.0;
    state.counters["figures_kb"] = static_cast<double>(size.figures) / 1024.0;
    state.counters["page_kb"] = static_cast<double>(size.page) / 1024.0;
    state.counters["us_per_player"] = seconds / iterations / players * 1e6;
    state.counters["ratio"] = static_cast<double>(size.retained) / static_cast<double>(reference.retained);
}
BENCHMARK(BM_BalanceFold)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pw

BENCHMARK_MAIN();
