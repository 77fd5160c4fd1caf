// `popworks sim`: the game headless for a span of game time, at the fixed headless frame time,
// then a machine-readable report on standard output. Saves and settings go to the data
// directory like a real run (use --data-dir for a throwaway profile).
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/commands.h"
#include "app/sim_ads_report.h"
#include "app/sim_offers_report.h"
#include "content/scenes/game_content.h"
#include "engine/core/runtime.h"
#include "engine/core/settings_flusher.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/open_url.h"
#include "engine/platform/player_prefs.h"
#include "game/foundation/g_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/prototype/manager_gecici.h"

namespace pw {

int SimCommand(const SimOptions& options) {
    if (options.seconds < 0) {
        std::fprintf(stderr, "popworks sim: --seconds must not be negative\n");
        return 2;
    }
    const std::optional<int> scene = ResolveScene("sim", options.scene);
    if (!scene) return 2;
    PlayerPrefs::SetCurrent(std::make_unique<PlayerPrefs>(DataDirectory()));
    nlohmann::ordered_json report;
    UrlRecorder urls;  // headless: pages the game opens are recorded, not opened
    {
        Runtime runtime;
        runtime.Module<SettingsFlusher>();
        content::BootScene(runtime, *scene);
        const SimOffersReport offers(runtime);
        const SimAdsReport ads;
        runtime.RunSeconds(options.seconds);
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
        report["adverts"] = ads.Report(runtime);
    }
    PlayerPrefs::SetCurrent(nullptr);
    std::printf("%s\n", report.dump(2).c_str());
    return 0;
}

}  // namespace pw
