// The whole game at its peak for half an hour of game time: the booted game with seven level-3
// dispensers, their x-gates held open, the plate swept into the box whenever it is full, and a
// player who presses the go-on button of every win panel, so that the levels follow one another
// through the scene reload. One iteration.
//
// Counters: realtime_factor (game seconds per wall second; cpu_realtime_factor per CPU second of
// the process, steadier on a shared machine), max_objects and end_objects (scene
// objects alive), swipes, box_payouts, levels_won, mean_share (pieces the box counted per swipe ÷
// popped pieces on the plate when it began; kernels swept along and pieces popped during the swipe
// count too, so it can pass 1), and the track triggers' heat budgets: heat_budget_max, the budget
// the newest kernel got at the highest count any track reached within one level (3 + 0.05 per
// kernel before it; the count starts again with every level's scene).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_util.h"
#include "content/scenes/asset_names.h"
#include "content/scenes/delivery_report.h"
#include "content/scenes/game_content.h"
#include "engine/core/runtime.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/foundation/dispensers_data.h"
#include "game/foundation/g_manager.h"
#include "game/foundation/game_assets.h"
#include "game/production/rewarded_ad_manager.h"
#include "game/production/test_starter.h"

namespace pw {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kGameSeconds = 30.0 * 60.0;
constexpr float kFirstBudget = 3.0f;
constexpr float kBudgetStep = 0.05f;

// The gates are a rewarded boost; held open here as by a player who keeps watching.
void OpenGates() {
    if (RewardedAdManager* ads = RewardedAdManager::instance.get()) ads->ActivateGates();
}

int HighestTrackCount(Runtime& runtime) {
    int highest = 0;
    for (GameObject* go : runtime.SceneObjects())
        if (const TestStarter* starter = go->GetComponent<TestStarter>()) highest = std::max(highest, starter->count());
    return highest;
}

void BM_GameAtPeakHalfAnHour(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "popworks-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary data folder");
        return;
    }
    SetDataDirectory(folder);
    PlayerPrefs::SetCurrent(PlayerPrefs::InMemory());
    Random::Engine().Seed(2024);

    DeliveryReport report;
    int highestCount = 0;
    double wallSeconds = 0.0, cpuSeconds = 0.0;
    std::size_t endObjects = 0;
    for (auto _ : state) {
        Runtime runtime;
        content::BootGame(runtime);
        GameAssets& game = GameAssets::Get();
        game.assets.Get<DispensersData>(content::assets::kDispensersData).dispenserLevels = {0, 0, 0, 7, 0, 0};
        Ref<GManager> scene;  // the game manager of the scene the gates were opened in (null once gone)
        const auto t0 = Clock::now();
        const auto c0 = bench::ProcessCpuClock::now();
        const Ticks end = runtime.frameTimeTicks() + SecondsToTicks(kGameSeconds);
        for (long frame = 0; runtime.frameTimeTicks() < end; ++frame) {
            runtime.RunFrames(1);
            report.Sample(runtime);
            if (GManager::instance && GManager::instance.get() != scene.get()) {  // a new level's scene
                scene = GManager::instance;
                OpenGates();
            }
            if (frame % 60 == 0) {
                highestCount = std::max(highestCount, HighestTrackCount(runtime));
                if (GameObject* goOn = runtime.Find("Lose It Button"); goOn && goOn->activeInHierarchy())
                    runtime.Module<UiSystem>().Click(*goOn->GetComponent<Button>());
            }
        }
        wallSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
        cpuSeconds = std::chrono::duration<double>(bench::ProcessCpuClock::now() - c0).count();
        endObjects = runtime.objectCount();
        runtime.Quit();
    }
    PlayerPrefs::SetCurrent(nullptr);
    ResetDataDirectory();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);

    double shares = 0.0;
    int paid = 0;
    for (const DeliveryReport::Swipe& s : report.swipes()) {
        if (s.paidAt < 0.0 || s.onPlate == 0) continue;
        shares += static_cast<double>(s.collected) / static_cast<double>(s.onPlate);
        ++paid;
    }
    state.counters["realtime_factor"] = wallSeconds > 0.0 ? kGameSeconds / wallSeconds : 0.0;
    state.counters["cpu_realtime_factor"] = cpuSeconds > 0.0 ? kGameSeconds / cpuSeconds : 0.0;
    state.counters["max_objects"] = static_cast<double>(report.maxObjects());
    state.counters["end_objects"] = static_cast<double>(endObjects);
    state.counters["swipes"] = static_cast<double>(report.swipes().size());
    state.counters["box_payouts"] = paid;
    state.counters["levels_won"] = static_cast<double>(report.levelsWon().size());
    state.counters["mean_share"] = paid > 0 ? shares / paid : 0.0;
    state.counters["heat_budget_max"] = kFirstBudget + kBudgetStep * static_cast<float>(highestCount);
}
BENCHMARK(BM_GameAtPeakHalfAnHour)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace pw

BENCHMARK_MAIN();
