#include "game/economy/merge_manager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/field_writer.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/upgrade_manager.h"
#include "game/foundation/save_manager.h"
#include "game/foundation/sound_manager.h"

namespace pw {

namespace {

// Counts come from the player's own save file and may hold any 32-bit value: they saturate rather
// than overflow.
void AddClamped(std::int32_t& field, int delta) {
    const std::int64_t sum = std::int64_t{field} + delta;
    field = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace

void MergeManager::Awake() {
    instance = this;
    dispenserLevels.assign(kLevels, Dispensers{});
}

void MergeManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void MergeManager::Start() {
    if (SaveController* save = SaveController::instance.get()) {
        if (data) save->LoadData(*data);
        if (dispenserData) save->LoadData(*dispenserData);
    }
    // Higher levels take the first slots. The board holds one dispenser a slot, so no stored count,
    // however large, places more than that (the count itself is kept as stored).
    const int slots = static_cast<int>(spawnPositions.size());
    for (int level = kLevels - 1; level >= 0; --level) {
        const int count = std::min(CountAt(level), slots);
        for (int i = 0; i < count; ++i) SpawnActions(level, true);
    }
    // An empty board decides the button too (placements decide it as they go).
    OnDispensersChanged();
}

int MergeManager::CountAt(int level) const {
    if (!data || level < 0 || level >= static_cast<int>(data->dispenserLevels.size())) return 0;
    return std::max(0, data->dispenserLevels[static_cast<size_t>(level)]);
}

void MergeManager::AddCount(int level, int delta) {
    if (!data || level < 0) return;
    if (level >= static_cast<int>(data->dispenserLevels.size())) data->dispenserLevels.resize(static_cast<size_t>(level) + 1, 0);
    AddClamped(data->dispenserLevels[static_cast<size_t>(level)], delta);
}

void MergeManager::SpawnActions(int _level, bool _isStart) {
    if (_level < 0 || _level >= kLevels || _level >= static_cast<int>(dispenserPrefabs.size()) ||
        !dispenserPrefabs[static_cast<size_t>(_level)]) {
        Log::Warning("MergeManager: no dispenser template for level " + std::to_string(_level));
        return;
    }
    // A slot is taken while it has any child (a destroyed dispenser stays until the frame ends).
    Transform* slot = nullptr;
    for (const Ref<Transform>& s : spawnPositions) {
        if (s && s->childCount() == 0) {
            slot = s.get();
            break;
        }
    }
    if (!slot) return;  // a full board places nothing and counts nothing
    GameObject& dispenser = Runtime::Current().Instantiate(*dispenserPrefabs[static_cast<size_t>(_level)],
                                                           slot->position(), QuatIdentity(), slot);
    Transform& t = dispenser.transform();
    NewSequence().Append(ScaleTo(t, 1.2f, 0.1f)).Append(ScaleTo(t, 1.0f, 0.1f));
    ChangeDispensers(t, _level, true, _isStart);
}

void MergeManager::ChangeDispensers(Transform& _dispenser, int _level, bool _isAdd, bool isStart) {
    if (_level < 0 || _level >= static_cast<int>(dispenserLevels.size())) {
        Log::Warning("MergeManager: no level " + std::to_string(_level));
        return;
    }
    auto& list = dispenserLevels[static_cast<size_t>(_level)].dispensers;
    if (_isAdd) {
        list.emplace_back(&_dispenser);
        if (!isStart) {
            AddCount(_level, 1);
            if (onUpgradeMade) onUpgradeMade->Raise();
        }
    } else {
        auto it = std::find_if(list.begin(), list.end(), [&](const Ref<Transform>& r) { return r.get() == &_dispenser; });
        if (it != list.end()) list.erase(it);
        AddCount(_level, -1);
        Runtime::Current().Destroy(_dispenser.gameObject());
        if (dispenserData) {
            dispenserData->value -= 1.0f;
            AddClamped(dispenserData->level, -1);
        }
        if (isStart) {
            SpawnActions(_level + 1, false);
            if (SoundManager* sound = SoundManager::instance.get()) sound->PlayMerge();
            if (dispenserData) {
                dispenserData->value += 1.0f;
                AddClamped(dispenserData->level, 1);
            }
            if (onUpgradeMade) onUpgradeMade->Raise();
        }
    }
    OnDispensersChanged();
}

void MergeManager::OnDispensersChanged() {
    // Three top-level dispensers have nothing to merge into: the button offers levels 2 to 0.
    for (int i = kLevels - 2; i >= 0; --i) {
        if (static_cast<int>(dispenserLevels[static_cast<size_t>(i)].dispensers.size()) <= 2) {
            if (mergeButton) mergeButton->SetActive(false);
            continue;
        }
        levelIndex = i;
        if (mergeButton) {
            mergeButton->SetActive(true);
            UpgradeManager* panel = UpgradeManager::instance.get();
            RectTransform* rect = mergeButton->GetComponent<RectTransform>();
            if (panel && rect) panel->HighlightButton(*rect);
        }
        return;
    }
}

void MergeManager::Save() {
    if (SaveController* save = SaveController::instance.get(); save && data) save->SaveData(*data);
}

void MergeManager::OnApplicationPause(bool) { Save(); }  // on pause and on resume
void MergeManager::OnApplicationQuit() { Save(); }

void MergeManager::DescribeFields(FieldWriter& out) const {
    out.Field("dispenserLevels", dispenserLevels);
    out.Field("levelIndex", levelIndex);
    out.Field("data", data);
    out.Field("dispenserData", dispenserData);
    out.Field("onUpgradeMade", onUpgradeMade);
    out.Field("dispenserPrefabs", dispenserPrefabs);
    out.Field("spawnPositions", spawnPositions);
    out.Field("mergeButton", mergeButton);
}

}  // namespace pw
