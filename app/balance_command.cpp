// `popworks balance`: many automatic players of a mix of profiles in parallel processes (balance/balance_run.h), their
// reports gathered into figures (balance/balance_figures.h) and one page (balance/balance_page.h).
// Writes, under --out: each player's report and log, figures.json and balance.html.
#include <algorithm>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/balance/balance_figures.h"
#include "app/balance/balance_page.h"
#include "app/balance/balance_run.h"
#include "app/commands.h"
#include "app/sim_player/player_profile.h"
#include "content/scenes/asset_names.h"
#include "content/scenes/setting_overrides.h"
#include "engine/platform/content_directory.h"
#include "game/foundation/asset_database.h"
#include "game/foundation/level_data.h"
#include "engine/platform/atomic_file.h"

namespace pw {

int BalanceCommand(const BalanceOptions& options) {
    if (options.players < 1 || options.minutes <= 0 || options.jobs < 1) {
        std::fprintf(stderr, "popworks balance: --players and --jobs must be at least 1 and --minutes above 0\n");
        return 2;
    }
    // A bad override would fail every player alike: say so once, before any starts.
    if (std::string why; !content::CheckSettingOverrides(options.overrides, why)) {
        std::fprintf(stderr, "popworks balance: %s\n", why.c_str());
        return 2;
    }
    // The mix names profiles of the players' file: a name it lacks would fail every such player.
    std::string why;
    const std::optional<std::vector<PlayerProfile>> profiles = LoadPlayerProfiles(PlayerProfilesFile(), why);
    if (!profiles) {
        std::fprintf(stderr, "popworks balance: %s\n", why.c_str());
        return 2;
    }
    std::vector<std::string> mix;
    for (std::size_t start = 0; start <= options.mix.size();) {
        const std::size_t comma = std::min(options.mix.find(',', start), options.mix.size());
        const std::string name = options.mix.substr(start, comma - start);
        if (!FindProfile(*profiles, name)) {
            std::fprintf(stderr, "popworks balance: --mix names '%s'; the player profiles are %s\n", name.c_str(),
                         ProfileNames(*profiles).c_str());
            return 2;
        }
        mix.push_back(name);
        start = comma + 1;
    }
    BalanceRun run;
    run.mix = mix;
    run.players = options.players;
    run.minutes = options.minutes;
    run.jobs = options.jobs;
    run.firstSeed = options.firstSeed;
    run.date = options.date;
    run.out = options.out;
    run.overrides = options.overrides;
    std::error_code error;
    std::filesystem::create_directories(run.out, error);
    if (error) {
        std::fprintf(stderr, "popworks balance: cannot make %s: %s\n", run.out.c_str(), error.message().c_str());
        return 1;
    }
    std::fprintf(stderr, "popworks balance: %d players (%s in turn), %g game minutes each, %d at a time, into %s\n", run.players,
                 options.mix.c_str(), run.minutes, run.jobs, run.out.c_str());
    std::vector<nlohmann::json> reports;
    int failed = 0;
    for (const BalanceSim& sim : RunBalanceSims(run)) {
        const FileReadResult read = sim.exitCode == 0 ? ReadWholeFile(sim.report) : FileReadResult{};
        nlohmann::json report = read.bytes ? nlohmann::json::parse(*read.bytes, nullptr, false) : nlohmann::json();
        if (!report.is_object()) {
            std::fprintf(stderr, "popworks balance: the player with seed %llu failed (exit %d); see %s\n",
                         static_cast<unsigned long long>(sim.seed), sim.exitCode, sim.log.c_str());
            ++failed;
            continue;
        }
        report["seed"] = sim.seed;
        reports.push_back(std::move(report));
    }
    if (reports.empty()) {
        std::fprintf(stderr, "popworks balance: no player finished\n");
        return 1;
    }
    // The designer's pacing sits beside the goals in the tuning data.
    AssetDatabase data;
    data.LoadEditorValues(TuningDataDirectory().string());
    const LevelData* levels = data.Find<LevelData>(content::assets::kLevelData);
    const BalanceFigures figures = ComputeBalanceFigures(reports, run.minutes, levels ? levels->pacingMinutes : std::vector<float>{});
    for (const std::string& flag : figures.flags) std::fprintf(stderr, "popworks balance: flag: %s\n", flag.c_str());
    const std::filesystem::path json = run.out / "figures.json", page = run.out / "balance.html";
    why = WriteFileAtomically(json, ToJson(figures).dump(2) + "\n");
    if (why.empty()) why = WriteFileAtomically(page, BalancePage(figures));
    if (!why.empty()) {
        std::fprintf(stderr, "popworks balance: %s\n", why.c_str());
        return 1;
    }
    std::printf("popworks balance: %zu of %d players finished; wrote %s and %s\n", reports.size(), run.players, page.c_str(),
                json.c_str());
    return failed == 0 ? 0 : 1;
}

}  // namespace pw
