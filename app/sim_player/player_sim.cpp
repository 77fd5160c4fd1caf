/*
 * Checks the options first, then plays one game in a loop where the player acts, one frame runs
 * and the recorder samples the result. Game time drives the loop, so the host's speed changes only
 * how long the run takes. The runtime lives in an inner block, and whatever needs it, such as the
 * scene dump, happens there, while the stored settings are installed before it. Bad options return
 * 2 before any game state exists; a failed write or an early stop returns 1.
 */
#include "app/sim_player/player_sim.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "app/json_file.h"
#include "app/sim_player/auto_player.h"
#include "app/sim_player/money_trace.h"
#include "app/sim_player/player_profile.h"
#include "app/sim_player/process_memory.h"
#include "app/sim_player/sim_recorder.h"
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
#include "game/foundation/stored_keys.h"

namespace pw {

namespace {

using Json = nlohmann::ordered_json;

// 09:00 local time of the day a YYYY-MM-DD text names; nullopt for anything else.
std::optional<std::chrono::system_clock::time_point> MorningOf(const std::string& date) {
    int year = 0, month = 0, day = 0;
    char end = 0;
    // The trailing %c catches leftovers: "2024-03-05" converts three fields and passes,
    // "2024-03-05x" converts four and is refused.
    if (std::sscanf(date.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &end) != 3) return std::nullopt;
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 9;
    // A negative value has mktime work out whether daylight saving applies that day, so nine
    // o'clock stays nine on the local clock.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    // mktime normalises impossible days instead of failing: 31 February 2023 comes back as 3
    // March, so a changed tm_mday gives it away.
    if (t == static_cast<std::time_t>(-1) || tm.tm_mday != day) return std::nullopt;  // 31 February
    return std::chrono::system_clock::from_time_t(t);
}

// Formats game time as h:mm:ss, dropping fractions: 3725.9 becomes 3725 and prints as 1:02:05.
// Hours are not wrapped at 24.
std::string Clock(double seconds) {
    const long s = static_cast<long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

}  // namespace

int PlayerSimCommand(const SimOptions& options, int scene, const std::function<bool()>& stopRequested) {
    std::string why;
    const std::optional<std::vector<PlayerProfile>> profiles = LoadPlayerProfiles(PlayerProfilesFile(), why);
    if (!profiles) {
        std::fprintf(stderr, "popworks sim: %s\n", why.c_str());
        return 2;
    }
    const PlayerProfile* profile = FindProfile(*profiles, options.player);
    if (!profile) {
        std::fprintf(stderr, "popworks sim: --player must be %s, not '%s'\n", ProfileNames(*profiles).c_str(), options.player.c_str());
        return 2;
    }
    // Minutes win when both are given: 1.5 minutes is 90 seconds whatever --seconds says. Zero
    // passes the check below.
    const double seconds = options.minutes ? *options.minutes * 60.0 : options.seconds;
    if (seconds < 0) {
        std::fprintf(stderr, "popworks sim: --minutes and --seconds must not be negative\n");
        return 2;
    }
    std::optional<std::chrono::system_clock::time_point> start;
    // The assignment inside the condition keeps the parsed morning. With no date, `start` stays
    // empty and the clock source is left alone.
    if (!options.date.empty() && !(start = MorningOf(options.date))) {
        std::fprintf(stderr, "popworks sim: --date takes a day as YYYY-MM-DD, not '%s'\n", options.date.c_str());
        return 2;
    }

    // Must precede the run, since the recorder reads money and level from the current settings
    // after every frame.
    PlayerPrefs::SetCurrent(std::make_unique<PlayerPrefs>(DataDirectory()));
    Json report;
    UrlRecorder urls;  // headless: pages the game opens are recorded, not opened
    const auto wallStart = std::chrono::steady_clock::now();
    bool stopped = false;
    {
        Runtime runtime;
        runtime.Module<SettingsFlusher>();
        // Frames run as fast as the machine allows, so answers from the network must land at a
        // game time of their own rather than whenever they arrive: see HttpClient::Delivery.
        HttpClient::Get().set_delivery(HttpClient::Delivery::Lockstep);
        runtime.Module<InputSystem>();
        // The device's clock moves with game time from the chosen morning, so a run is the same
        // whatever the day it is made on.
        if (start)
            LocalClock::SetSource([&runtime, morning = *start] {
                // Fractional seconds need an explicit cast to the clock's own unit. An hour of
                // game time moves 09:00 to 10:00.
                const auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(
                    std::chrono::duration<double>(TicksToSeconds(runtime.frameTimeTicks())));
                return LocalClock::FromTimePoint(morning + elapsed);
            });
        content::BootScene(runtime, scene);
        std::string unused;
        content::ApplySettingOverrides(runtime, options.overrides, unused);  // checked by the sim command
        SimRecorder recorder(runtime);
        MoneyTrace trace(options.moneyTraceFile);
        AutoPlayer player(*profile, recorder);

        Json objectsOverTime = Json::array();
        double nextMinute = 0.0;
        const Ticks end = SecondsToTicks(seconds);
        // The time test comes first, so a stop signal arriving after the last frame is not asked
        // about and the run counts as complete.
        while (runtime.frameTimeTicks() < end && !(stopped = stopRequested())) {
            const double now = TicksToSeconds(runtime.frameTimeTicks());
            // The order matters: taps are made before the frame that handles them, and the sample
            // follows it, so the trace below gets this frame's money and spending.
            player.BeforeFrame(runtime, now);
            runtime.RunFrames(1);
            const double after = TicksToSeconds(runtime.frameTimeTicks());
            recorder.Sample(runtime, after);
            if (trace) trace.Append(after, recorder.money(), recorder.spentSoFar());
            // Stepping by a fixed 60 keeps the marks from drifting with frame length. A 90 second
            // run reports at about 60 and again at its end.
            if (after >= nextMinute + 60.0 || runtime.frameTimeTicks() >= end) {
                nextMinute += 60.0;
                objectsOverTime.push_back({{"t", static_cast<long>(after)}, {"objects", runtime.objectCount()}});
                std::fprintf(stderr, "[sim %s] money %lld  level %d  pops %lld  objects %zu  rss %lld KiB  heap %lld KiB\n",
                             Clock(after).c_str(), static_cast<long long>(recorder.money()), recorder.level(),
                             static_cast<long long>(recorder.pops()), runtime.objectCount(),
                             static_cast<long long>(ResidentKiB()), static_cast<long long>(HeapInUseKiB()));
            }
        }
        // Quitting comes before the report, so the money and levels read from the settings below
        // include what the quit saves.
        runtime.Quit();
        // The clock source holds a reference to `runtime`, so it has to go before this block ends.
        if (start) LocalClock::ResetSource();

        report["player"] = options.player;
        if (stopped) report["stopped"] = true;
        report["frames"] = runtime.frameCount();
        report["gameSeconds"] = TicksToSeconds(runtime.frameTimeTicks());
        report["scene"] = runtime.activeSceneName();
        report["money"] = PlayerPrefs::Current().GetInt(keys::kMoney);
        report["levelsPassed"] = PlayerPrefs::Current().GetInt(keys::kLevel);
        // Kept in a named variable because items() refers to the object it is called on; a
        // temporary would be gone inside the loop.
        Json play = recorder.ToJson();
        for (auto& [key, value] : play.items()) report[key] = value;
        report["liveObjects"] = objectsOverTime;
        report["openedUrls"] = urls.Urls();
        if (!options.dumpSceneFile.empty() && !WriteJsonFile(options.dumpSceneFile, DumpScene(runtime))) {
            std::fprintf(stderr, "popworks sim: cannot write the scene dump to %s\n", options.dumpSceneFile.c_str());
            PlayerPrefs::SetCurrent(nullptr);
            return 1;
        }
    }
    PlayerPrefs::SetCurrent(nullptr);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Wall time goes only to this line, keeping the report repeatable. 3600 game seconds in 12
    // real ones shows as 300 per second.
    std::fprintf(stderr,
                 "popworks sim: %s player, %s of game time in %.1f s (%.0f game seconds per second); money %lld, "
                 "levels won %zu, purchases %zu, merges %zu, pops %lld\n",
                 options.player.c_str(), Clock(report["gameSeconds"].get<double>()).c_str(), wall,
                 wall > 0 ? report["gameSeconds"].get<double>() / wall : 0.0,
                 static_cast<long long>(report["money"].get<std::int64_t>()), report["levelsWon"].size(),
                 report["purchases"].size(), report["merges"].size(), static_cast<long long>(report["pops"].get<std::int64_t>()));
    if (options.reportFile.empty()) {
        std::printf("%s\n", report.dump(2).c_str());
    } else if (!WriteJsonFile(options.reportFile, report)) {
        std::fprintf(stderr, "popworks sim: cannot write the report to %s\n", options.reportFile.c_str());
        return 1;
    }
    return stopped ? 1 : 0;  // cut short by a stop signal, after quitting as the game does
}

}  // namespace pw
