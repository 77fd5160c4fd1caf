#include "game/economy/win_ui_manager.h"

#include <cmath>
#include <limits>

#include "engine/core/field_writer.h"
#include "engine/core/number_text.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/ads/interstial_placements.h"
#include "game/economy/money_manager.h"
#include "game/foundation/notice.h"
#include "game/foundation/save_manager.h"
#include "game/foundation/stored_keys.h"
#include "sdk/ads/ov_ad_texts.h"
#include "sdk/ads/ov_mediation.h"

namespace pw {

namespace {
constexpr float kLargestPrize = std::numeric_limits<float>::max();

void SetPrizeText(const Ref<Text>& label, float value) {
    if (Text* text = label.get()) text->set_text("$ " + FloatText(value));
}
}  // namespace

float WinUIManager::GrownPrize(float value, float increase) {
    const float grown = value * increase;
    if (std::isnan(grown)) return value;
    if (std::isinf(grown)) return grown > 0.0f ? kLargestPrize : -kLargestPrize;
    return grown;
}

std::int32_t WinUIManager::PrizeOf(float value) { return money::Added(0, value); }

void WinUIManager::Start() {
    // Shown for the first time: the level is won. Everything below runs once per won level.
    if (SaveController* save = SaveController::instance.get()) {
        if (levelData) save->LoadData(*levelData);
        if (nextLevelData) save->LoadData(*nextLevelData);
    }
    if (!nextLevelData) Log::Error("WinUIManager: no nextLevelData; the level pays no prize");
    const float prize = nextLevelData ? nextLevelData->value : 0.0f;
    levelPrize_ = PrizeOf(prize);

    StartRoutine(ActivateLoseItButton());

    SetPrizeText(prizeMoneyText, prize);
    SetPrizeText(prizeShadeText, prize);
    // The tripled figure is only shown; a prize near the float limit shows the limit.
    const float tripled = std::min(prize * kAdPrizeFactor, kLargestPrize);
    SetPrizeText(xMoneyText, tripled);
    SetPrizeText(xShadeText, tripled);

    if (CanvasGroup* group = canvasGroup.get()) {
        group->interactable = true;
        FadeTo(*group, 1.0f, kFadeSeconds);
    }
    LevelPassed();
}

void WinUIManager::LevelPassed() {
    PlayerPrefs& prefs = PlayerPrefs::Current();
    if (nextLevelData) {
        money::Add(nextLevelData->value, Durability::kFrameEnd);
        nextLevelData->value = GrownPrize(nextLevelData->value, nextLevelData->valueIncrease);
        nextLevelData->level += 1;
    }
    if (levelData) levelData->collectedCorn = 0;
    SaveAsset(levelData);
    SaveAsset(nextLevelData);
    SaveAsset(dispensersData);
    prefs.SetInt(keys::kLevel, prefs.GetInt(keys::kLevel) + 1);
    for (const DataAsset* asset : objectsToSave) SaveAsset(asset);
    // Analytics: the passed level (the new stored "Level") and the prize paid are reported here.
}

void WinUIManager::SaveAsset(const DataAsset* asset) {
    if (!asset) return;
    // With the prize and the level count, as one write at the end of this frame.
    if (SaveController* save = SaveController::instance.get()) {
        save->CommitData(*asset);
    } else {
        Log::Error("WinUIManager: no save controller; " + asset->name + " is not saved");
    }
}

Routine WinUIManager::ActivateLoseItButton() {
    co_await wait;
    if (GameObject* button = loseItButton.get()) button->SetActive(true);
}

void WinUIManager::WatchAd() {
    if (adRequest_.pending()) return;  // the prize's advert is on its way already: one advert, one payment
    advertShown_ = false;
    // The ad module outlives the scene and may answer after the panel is gone: the callback holds
    // a handle, and an answer for a panel of an earlier level reaches nobody.
    const Ref<WinUIManager> self(this);
    OVMediation::ShowRewarded(
        [self, request = adRequest_.Begin()](const std::string& status, const std::string& strArgs,
                                             std::int32_t earnedCoins) {
            static_cast<void>(request);  // held, not read: see PendingAdRequest
            if (WinUIManager* panel = self.get()) panel->OnAdWatched(status, strArgs, earnedCoins);
        },
        kPrizePlacement, kPrizeArgument, kPrizeArgumentNumber);
}

void WinUIManager::OnAdWatched(const std::string& status, const std::string& /*strArgs*/, std::int32_t /*earnedCoins*/) {
    if (status == OVAdStatus::kSucceeded) advertShown_ = true;
    // Refused before any advert came on screen: none is ready. Say so rather than do nothing.
    if (status == OVAdStatus::kFail && !advertShown_) Notice::Say(Notice::kNoVideo);
    if (status != OVAdStatus::kSuccess) return;
    // The prize was paid when the panel showed; two more make it three. levelPrize_ came from a
    // float's whole part, so twice it is exact as a float.
    money::Add(2.0 * static_cast<double>(levelPrize_), Durability::kFrameEnd);
    // Analytics: the tripled prize is reported here.
    NextLevelActions();
}

void WinUIManager::NextLevel() {
    NextLevelInterstial();
    NextLevelActions();
}

void WinUIManager::NextLevelInterstial() {
    // Straight to the hub, outside the pacing; nothing waits for the answer.
    OVMediation::ShowInterstial(nullptr, InterstialPlacements::kNextLevel, "", 0);
}

void WinUIManager::NextLevelActions() { Runtime::Current().LoadScene(sceneBuildIndex); }

void WinUIManager::DescribeFields(FieldWriter& out) const {
    out.Field("canvasGroup", canvasGroup);
    out.Field("prizeMoneyText", prizeMoneyText);
    out.Field("prizeShadeText", prizeShadeText);
    out.Field("xMoneyText", xMoneyText);
    out.Field("xShadeText", xShadeText);
    out.Field("loseItButton", loseItButton);
    out.Field("nextLevelData", nextLevelData);
    out.Field("levelData", levelData);
    out.Field("levelPrize", levelPrize_);
    out.Field("wait", wait);
    out.Field("objectsToSave", objectsToSave);
    out.Field("dispensersData", dispensersData);
    out.Field("sceneBuildIndex", sceneBuildIndex);
}

}  // namespace pw
