// `popworks sim`: the game headless for a span of game time at the fixed headless frame time,
// played by nobody or by an automatic player (app/sim_player/), then one JSON report on standard
// output or in --report FILE. One runner for every kind of run: the same report keys, the same
// options, the same exit status for the same ending:
//   0    the span was run, the report written, and the player's progress is on disk;
//   1    an output could not be written, or a save was still failing at the end (the report
//        says which under "saves");
//   2    the command line was refused;
//   128 + N  stopped by signal N (SIGINT, SIGTERM, SIGHUP) between two frames, after quitting
//        the way the game quits (its saves happened); the report names it under "stoppedBy".
// Saves and settings go to the data directory like a real run (use --data-dir for a throwaway
// profile). For a given build, seed and options the report is the same byte for byte: it holds
// game time only, never wall time.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/commands.h"
#include "app/json_file.h"
#include "app/option_values.h"
#include "app/sim_offers_report.h"
#include "app/sim_player/auto_player.h"
#include "app/sim_player/money_trace.h"
#include "app/sim_player/player_profile.h"
#include "app/sim_player/process_memory.h"
#include "app/sim_player/sim_recorder.h"
#include "app/stop_signals.h"
#include "content/scenes/game_content.h"
#include "content/scenes/setting_overrides.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_dump.h"
#include "engine/core/settings_flusher.h"
#include "engine/input/input_system.h"
#include "engine/net/http_client.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/local_clock.h"
#include "engine/platform/open_url.h"
#include "engine/platform/player_prefs.h"
#include "game/foundation/g_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/prototype/manager_gecici.h"

namespace pw {

namespace {

using Json = nlohmann::ordered_json;

std::string Clock(double seconds) {
    const long s = static_cast<long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

// What was asked, checked before anything runs: a refusal is exit status 2.
struct SimPlan {
    int scene = 0;
    PlayerProfile player;
    std::optional<std::chrono::system_clock::time_point> morning;
};

std::optional<SimPlan> Plan(const SimOptions& options) {
    SimPlan plan;
    std::string error;
    if (!content::CheckSettingOverrides(options.overrides, error)) {
        std::fprintf(stderr, "popworks sim: %s\n", error.c_str());
        return std::nullopt;
    }
    const std::optional<int> scene = ResolveScene("sim", options.scene);
    if (!scene) return std::nullopt;
    plan.scene = *scene;
    if (options.morning) {
        const std::chrono::system_clock::time_point morning = *options.morning;
        // The device's clock runs with game time from that morning, and must hold the run's last
        // day (with years to spare for the game's own date arithmetic).
        const auto last = std::chrono::system_clock::time_point::max() - std::chrono::hours(24 * 366 * 10);
        if (std::chrono::duration<double>(last - morning).count() < options.seconds) {
            std::fprintf(stderr, "popworks sim: a run of %.0f seconds from %s would end past what the clock can show\n",
                         options.seconds, options.date.c_str());
            return std::nullopt;
        }
        plan.morning = morning;
    }
    // Nobody playing needs no profile file: a profile that taps nothing and presses nothing.
    if (options.player.empty()) {
        plan.player.name = "none";
        plan.player.advertsPerHour = 0.0;
        return plan;
    }
    std::string why;
    const std::optional<std::vector<PlayerProfile>> profiles = LoadPlayerProfiles(PlayerProfilesFile(), why);
    if (!profiles) {
        std::fprintf(stderr, "popworks sim: %s\n", why.c_str());
        return std::nullopt;
    }
    const std::string& name = options.player;
    const PlayerProfile* profile = FindProfile(*profiles, name);
    if (!profile) {
        std::fprintf(stderr, "popworks sim: --player must be %s, not '%s'\n", ProfileNames(*profiles).c_str(), name.c_str());
        return std::nullopt;
    }
    plan.player = *profile;
    return plan;
}

// Writes the whole text to standard output, checked to the close of the stream.
bool WriteStandardOutput(const std::string& text) {
    return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 && !std::ferror(stdout);
}

}  // namespace

int SimCommand(const SimOptions& options) {
    const std::optional<SimPlan> plan = Plan(options);
    if (!plan) return 2;
    const bool playerNamed = !options.player.empty();
    MoneyTrace trace(options.moneyTraceFile);
    if (!trace.error().empty()) {
        std::fprintf(stderr, "popworks sim: the money trace %s\n", trace.error().c_str());
        return 1;
    }
    PlayerPrefs::SetCurrent(std::make_unique<PlayerPrefs>(DataDirectory()));
    Json report;
    UrlRecorder urls;  // headless: pages the game opens are recorded, not opened
    const auto wallStart = std::chrono::steady_clock::now();
    int stopSignal = 0;
    bool failed = false;
    {
        Runtime runtime;
        FrameEndHook& traceHook = runtime.Module<FrameEndHook>();  // first: see FrameEndHook
        runtime.Module<SettingsFlusher>();
        // Frames run as fast as the machine allows, so answers from the network must land at a
        // game time of their own rather than whenever they arrive: see HttpClient::Delivery.
        HttpClient::Get().set_delivery(HttpClient::Delivery::Lockstep);
        runtime.Module<InputSystem>();
        // The device's clock moves with game time from the chosen morning, so a run is the same
        // whatever the day it is made on.
        if (plan->morning)
            LocalClock::SetSource([&runtime, morning = *plan->morning] {
                const auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(
                    std::chrono::duration<double>(TicksToSeconds(runtime.frameTimeTicks())));
                return LocalClock::FromTimePoint(morning + elapsed);
            });
        content::BootScene(runtime, plan->scene);
        std::string unused;
        content::ApplySettingOverrides(runtime, options.overrides, unused);  // checked by Plan
        const SimOffersReport offers(runtime);
        SimRecorder recorder(runtime);
        AutoPlayer player(plan->player, recorder);
        traceHook.hook = [&] {
            trace.Append(TicksToSeconds(runtime.frameTimeTicks()), PlayerPrefs::Current().GetInt(keys::kMoney),
                         recorder.spentSoFar(), runtime);
        };

        Json objectsOverTime = Json::array();
        double nextMinute = 0.0;
        // Game time measures the span; frames in which it stands still (a time scale of 0) count
        // their real frame time instead, so such a run still ends.
        const Ticks span = SecondsToTicks(options.seconds);
        Ticks covered = 0;
        while (covered < span && !(stopSignal = StopSignals::Received())) {
            const Ticks before = runtime.frameTimeTicks();
            player.BeforeFrame(runtime, TicksToSeconds(before));
            runtime.RunFrames(1);
            const Ticks advanced = runtime.frameTimeTicks() - before;
            covered += advanced > 0 ? advanced : runtime.unscaledDeltaTicks();
            const double after = TicksToSeconds(runtime.frameTimeTicks());
            recorder.Sample(runtime, after);
            if (after >= nextMinute + 60.0 || covered >= span) {
                nextMinute += 60.0;
                objectsOverTime.push_back({{"t", static_cast<long>(after)}, {"objects", runtime.objectCount()}});
                if (playerNamed)
                    std::fprintf(stderr, "[sim %s] money %lld  level %d  pops %lld  objects %zu  rss %lld KiB  heap %lld KiB\n",
                                 Clock(after).c_str(), static_cast<long long>(recorder.money()), recorder.level(),
                                 static_cast<long long>(recorder.pops()), runtime.objectCount(),
                                 static_cast<long long>(ResidentKiB()), static_cast<long long>(HeapInUseKiB()));
            }
        }
        traceHook.hook = nullptr;
        runtime.Quit();
        PlayerPrefs::Current().Flush();  // a failure is in the store's health, reported below
        if (plan->morning) LocalClock::ResetSource();

        report["player"] = playerNamed ? options.player : "none";
        if (stopSignal != 0) report["stoppedBy"] = StopSignalName(stopSignal);
        report["frames"] = runtime.frameCount();
        report["gameSeconds"] = TicksToSeconds(runtime.frameTimeTicks());
        report["scene"] = runtime.activeSceneName();
        report["objects"] = runtime.objectCount();
        report["money"] = PlayerPrefs::Current().GetInt(keys::kMoney);
        report["levelsPassed"] = PlayerPrefs::Current().GetInt(keys::kLevel);
        if (const auto* score = runtime.FindObjectOfType<Manager_Gecici>()) report["prototypeScore"] = score->score();
        Json play = recorder.ToJson();
        for (auto& [key, value] : play.items()) report[key] = value;
        report["rewardedOffers"] = offers.Report(runtime);
        report["liveObjects"] = objectsOverTime;
        report["openedUrls"] = urls.Urls();
        const PlayerPrefs::WriteHealth health = PlayerPrefs::Current().writeHealth();
        Json saves = {{"failedWrites", health.failures}};
        if (!health.failing.empty()) {
            saves["unsaved"] = health.failing;
            std::fprintf(stderr, "popworks sim: the player's progress is not on disk: %s\n", health.failing.c_str());
            failed = true;
        } else if (health.failures > 0) {
            std::fprintf(stderr, "popworks sim: %llu saves failed during the run; the last one succeeded\n",
                         static_cast<unsigned long long>(health.failures));
        }
        report["saves"] = saves;
        if (std::string error = trace.Close(); !error.empty()) {
            std::fprintf(stderr, "popworks sim: the money trace %s\n", error.c_str());
            failed = true;
        }
        if (!options.dumpSceneFile.empty() && !WriteJsonFile(options.dumpSceneFile, DumpScene(runtime))) {
            std::fprintf(stderr, "popworks sim: cannot write the scene dump to %s\n", options.dumpSceneFile.c_str());
            failed = true;
        }
    }
    PlayerPrefs::SetCurrent(nullptr);
    if (playerNamed) {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        const double game = report["gameSeconds"].get<double>();
        std::fprintf(stderr,
                     "popworks sim: %s player, %s of game time in %.1f s (%.0f game seconds per second); money %lld, "
                     "levels won %zu, purchases %zu, merges %zu, pops %lld\n",
                     options.player.c_str(), Clock(game).c_str(), wall, wall > 0 ? game / wall : 0.0,
                     static_cast<long long>(report["money"].get<std::int64_t>()), report["levelsWon"].size(),
                     report["purchases"].size(), report["merges"].size(),
                     static_cast<long long>(report["pops"].get<std::int64_t>()));
    }
    if (options.reportFile.empty()) {
        if (!WriteStandardOutput(report.dump(2) + "\n")) {
            std::fprintf(stderr, "popworks sim: cannot write the report to standard output\n");
            return 1;
        }
    } else if (!WriteJsonFile(options.reportFile, report)) {
        std::fprintf(stderr, "popworks sim: cannot write the report to %s\n", options.reportFile.c_str());
        return 1;
    }
    if (stopSignal != 0) return 128 + stopSignal;  // cut short, after quitting as the game does
    return failed ? 1 : 0;
}

}  // namespace pw
