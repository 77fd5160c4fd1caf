#include "game/production/x_dispenser_move_controller.h"

#include <string>
#include <vector>

#include "engine/core/field_writer.h"
#include "engine/core/game_object.h"
#include "engine/platform/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"
#include "game/ads/interstial_counter.h"
#include "game/ads/interstial_placements.h"
#include "game/economy/merge_manager.h"

namespace pw {

namespace {

// The dispensers of `level` on the board, in the order they joined it; null when there is no
// board or no such level.
std::vector<Ref<Transform>>* DispensersAt(int level) {
    MergeManager* board = MergeManager::instance.get();
    if (!board || level < 0 || level >= static_cast<int>(board->dispenserLevels.size())) return nullptr;
    return &board->dispenserLevels[static_cast<size_t>(level)].dispensers;
}

}  // namespace

void XDispenserMoveController::click() {
    if (MergeManager* board = MergeManager::instance.get()) levelIndex = board->levelIndex;
    buttontab = true;
}

void XDispenserMoveController::InsDispenser() { StartRoutine(InsDispensercoro()); }

void XDispenserMoveController::Update() {
    if (!buttontab) return;
    StartRoutine(buttonclick());
    std::vector<Ref<Transform>>* dispensers = DispensersAt(levelIndex);
    if (!dispensers) return;
    for (size_t i = 0; i < kMergedCount && i < dispensers->size(); ++i) {
        if (Transform* dispenser = (*dispensers)[i].get())
            ScaleTo(*dispenser, Vec3(kShrinkScale), kShrinkSeconds).SetEase(DispenserEase);
    }
}

Routine XDispenserMoveController::buttonclick() {
    if (!buttontab2) co_return;
    buttontab2 = false;
    co_await wait1;
    buttontab = false;
    buttontab2 = true;
}

Routine XDispenserMoveController::InsDispensercoro() {
    CheckInterstial();
    if (MergeManager* board = MergeManager::instance.get(); board && board->mergeButton)
        board->mergeButton->SetActive(false);
    co_await wait2;

    // A press can only come while the level holds three (the button is hidden from the press on),
    // but a level emptied meanwhile must not be merged from fewer: the board decides its button
    // again instead.
    const auto hasThree = [this] {
        std::vector<Ref<Transform>>* dispensers = DispensersAt(levelIndex);
        if (!dispensers || dispensers->size() < kMergedCount) return false;
        for (size_t i = 0; i < kMergedCount; ++i)
            if (!(*dispensers)[i]) return false;
        return true;
    };
    if (!hasThree()) {
        Log::Warning("merge of level " + std::to_string(levelIndex) + " skipped: it holds fewer than three dispensers");
        if (MergeManager* board = MergeManager::instance.get()) board->OnDispensersChanged();
        co_return;
    }
    for (int i = 0; i < kMergedCount - 1; ++i) {
        Transform& first = *DispensersAt(levelIndex)->front();
        MergeManager::instance->ChangeDispensers(first, levelIndex, false, false);
    }
    co_await frameWait;  // the two slots are free from the end of this frame
    std::vector<Ref<Transform>>* dispensers = DispensersAt(levelIndex);
    if (!dispensers || dispensers->empty() || !dispensers->front()) {
        if (MergeManager* board = MergeManager::instance.get()) board->OnDispensersChanged();
        co_return;
    }
    MergeManager::instance->ChangeDispensers(*dispensers->front(), levelIndex, false, true);
    if (onUpgradeMade) onUpgradeMade->Raise();
}

void XDispenserMoveController::CheckInterstial() { CountTowardsInterstial(interstialCount, InterstialPlacements::kMerge); }

void XDispenserMoveController::DescribeFields(FieldWriter& out) const {
    out.Field("buttontab", buttontab);
    out.Field("buttontab2", buttontab2);
    out.Field("levelIndex", levelIndex);
    out.Field("interstialCount", interstialCount);
    out.Field("onUpgradeMade", onUpgradeMade);
    out.Field("DispenserEase", DispenserEase);
    out.Field("wait1", wait1);
    out.Field("wait2", wait2);
}

}  // namespace pw
