// `popworks sim`: the game headless for a span of game time, at the fixed headless frame time,
// then a machine-readable report on standard output. Saves and settings go to the data
// directory like a real run (use --data-dir for a throwaway profile). SIGINT and SIGTERM end the
// run between two frames the way the game quits, so the saves of quit happen; the report says so.
#include <csignal>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/commands.h"
#include "app/json_file.h"
#include "app/sim_ads_report.h"
#include "app/sim_offers_report.h"
#include "app/sim_player/player_sim.h"
#include "content/scenes/delivery_report.h"
#include "content/scenes/game_content.h"
#include "content/scenes/setting_overrides.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_dump.h"
#include "engine/core/settings_flusher.h"
#include "engine/net/http_client.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/open_url.h"
#include "engine/platform/player_prefs.h"
#include "game/foundation/g_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/prototype/manager_gecici.h"

namespace pw {

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void RequestStop(int signal) { g_stopSignal = signal; }

bool StopRequested() { return g_stopSignal != 0; }

// RunSeconds one frame at a time, so that the delivery loop is seen after every frame; a stop
// signal ends the run between two frames.
void RunSampled(Runtime& runtime, double seconds, DeliveryReport& delivery) {
    const Ticks end = runtime.frameTimeTicks() + SecondsToTicks(seconds);
    while (runtime.frameTimeTicks() < end && !StopRequested()) {
        const Ticks before = runtime.frameTimeTicks();
        runtime.RunFrames(1);
        delivery.Sample(runtime);
        if (runtime.frameTimeTicks() == before) {  // game time stands still: run the span's frames
            runtime.RunSeconds(TicksToSeconds(end - before), StopRequested);
            return;
        }
    }
}

// Installs the stop handlers for the life of a run and puts the previous ones back after it.
class StopSignals {
public:
    StopSignals() {
        g_stopSignal = 0;
        struct sigaction action {};
        action.sa_handler = RequestStop;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &oldInt_);
        sigaction(SIGTERM, &action, &oldTerm_);
    }
    ~StopSignals() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};

}  // namespace

int SimCommand(const SimOptions& options) {
    std::string error;
    if (!content::CheckSettingOverrides(options.overrides, error)) {
        std::fprintf(stderr, "popworks sim: %s\n", error.c_str());
        return 2;
    }
    const std::optional<int> scene = ResolveScene("sim", options.scene);
    if (!scene) return 2;
    StopSignals signals;
    if (!options.player.empty()) return PlayerSimCommand(options, *scene, [] { return g_stopSignal != 0; });
    PlayerPrefs::SetCurrent(std::make_unique<PlayerPrefs>(DataDirectory()));
    nlohmann::ordered_json report;
    UrlRecorder urls;  // headless: pages the game opens are recorded, not opened
    {
        Runtime runtime;
        runtime.Module<SettingsFlusher>();
        // Frames run as fast as the machine allows, so answers from the network must land at a
        // game time of their own rather than whenever they arrive: see HttpClient::Delivery.
        HttpClient::Get().set_delivery(HttpClient::Delivery::Lockstep);
        content::BootScene(runtime, *scene);
        content::ApplySettingOverrides(runtime, options.overrides, error);  // checked above
        const SimOffersReport offers(runtime);
        const SimAdsReport ads(runtime);
        DeliveryReport delivery;
        RunSampled(runtime, options.seconds, delivery);
        runtime.Quit();
        report["frames"] = runtime.frameCount();
        report["gameSeconds"] = TicksToSeconds(runtime.frameTimeTicks());
        report["scene"] = runtime.activeSceneName();
        report["objects"] = runtime.objectCount();
        report["pops"] = GManager::instance ? GManager::instance->popList().size() : 0;
        report["money"] = PlayerPrefs::Current().GetInt(keys::kMoney);
        report["level"] = PlayerPrefs::Current().GetInt(keys::kLevel);
        if (const auto* score = runtime.FindObjectOfType<Manager_Gecici>()) report["prototypeScore"] = score->score();
        report["openedUrls"] = urls.Urls();
        report["rewardedOffers"] = offers.Report(runtime);
        report["adverts"] = ads.Report();
        report["delivery"] = delivery.ToJson();
        if (g_stopSignal != 0) report["stoppedBy"] = g_stopSignal == SIGINT ? "SIGINT" : "SIGTERM";
        if (!options.dumpSceneFile.empty() && !WriteJsonFile(options.dumpSceneFile, DumpScene(runtime))) {
            std::fprintf(stderr, "popworks sim: cannot write the scene dump to %s\n", options.dumpSceneFile.c_str());
            PlayerPrefs::SetCurrent(nullptr);
            return 1;
        }
    }
    PlayerPrefs::SetCurrent(nullptr);
    if (options.reportFile.empty()) {
        std::printf("%s\n", report.dump(2).c_str());
    } else if (!WriteJsonFile(options.reportFile, report)) {
        std::fprintf(stderr, "popworks sim: cannot write the report to %s\n", options.reportFile.c_str());
        return 1;
    }
    // Stopped early, the run still quit cleanly; the exit status says it was cut short.
    return g_stopSignal != 0 ? 128 + g_stopSignal : 0;
}

}  // namespace pw
