// The win panel. It is inactive until the level's goal is reached; the first time it is shown it
// pays the level prize, counts the level as passed and saves, so the level stays passed whatever
// the player presses next (even quitting the app). It then offers the tripled prize for a rewarded
// advert, shows the button to go on without it after 3 s, and reloads the game scene, whose level
// manager places the next level.
//
// The prize grows by its factor at every level. It is kept finite (it stops at the largest float
// rather than becoming infinite, which a save file cannot hold) and the payouts saturate at the
// money's 32-bit limit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "game/ads/pending_ad_request.h"
#include "game/foundation/data_asset.h"
#include "game/foundation/dispensers_data.h"
#include "game/foundation/level_data.h"
#include "game/foundation/upgrade_data.h"

namespace pw {

class CanvasGroup;
class Text;

class WinUIManager final : public Component {
public:
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kLoseItDelay = 3.0f;
    static constexpr float kAdPrizeFactor = 3.0f;  // shown; the advert adds two more prizes
    static constexpr const char* kPrizePlacement = "Get 3X Prize";
    static constexpr const char* kPrizeArgument = "gained";
    static constexpr std::int32_t kPrizeArgumentNumber = 100;

    Ref<CanvasGroup> canvasGroup;
    Ref<Text> prizeMoneyText, prizeShadeText;
    Ref<Text> xMoneyText, xShadeText;
    Ref<GameObject> loseItButton;
    UpgradeData* nextLevelData = nullptr;  // the level prize
    LevelData* levelData = nullptr;
    std::vector<DataAsset*> objectsToSave;  // saved after the three above when a level is passed
    DispensersData* dispensersData = nullptr;
    // Build index of the scene the next level reloads; the game scene itself.
    int sceneBuildIndex = 1;

    void Start() override;

    // Bound to the tripled-prize button.
    void WatchAd();
    void OnAdWatched(const std::string& status, const std::string& strArgs, std::int32_t earnedCoins);
    // Bound to the button to go on without the advert.
    void NextLevel();
    void NextLevelInterstial();

    std::int32_t levelPrize() const { return levelPrize_; }

    // The prize after one more level: value × increase, stopping at the largest float; a factor
    // that makes no number keeps the value.
    static float GrownPrize(float value, float increase);
    // The whole part of a prize, within the 32-bit range.
    static std::int32_t PrizeOf(float value);

    void DescribeFields(FieldWriter& out) const override;

private:
    void LevelPassed();
    void NextLevelActions();
    void SaveAsset(const DataAsset* asset);
    Routine ActivateLoseItButton();

    std::int32_t levelPrize_ = 0;
    WaitForSeconds wait{kLoseItDelay};
    PendingAdRequest adRequest_;
    bool advertShown_ = false;  // this request's advert came on screen
};

}  // namespace pw
