/*
 * Stages data assets with the stored settings and chooses when both are flushed: at once, at the
 * end of the frame, or with the next regular flush. SaveController's calls reach the manager
 * through its static `instance`, so the manager's Awake must run before them; otherwise they only
 * log an error.
 */
#include "game/foundation/save_manager.h"

#include "engine/core/runtime.h"
#include "engine/core/settings_flusher.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "game/foundation/save_store.h"

namespace pw {

void SaveManager::Awake() {
    instance = this;
    Runtime::Current().Module<SettingsFlusher>();
}

void SaveManager::Save(const DataAsset& objectToPersist) {
    if (StageAsset(DataDirectory().string(), objectToPersist)) PlayerPrefs::Current().Flush();
}

void SaveManager::Commit(const DataAsset& changed, Durability durability) {
    // StageAsset stands first in the condition so that a kSoon change is staged too; only the
    // early flush depends on the durability.
    if (StageAsset(DataDirectory().string(), changed) && durability == Durability::kFrameEnd)
        PlayerPrefs::Current().RequestFlush();
}

void SaveManager::Load(const DataAsset& readObject, DataAsset& writeObject) {
    LoadAsset(DataDirectory().string(), readObject, writeObject);
}

void SaveController::SaveData(const DataAsset& data) {
    if (SaveManager* manager = SaveManager::instance.get()) {
        manager->Save(data);
        return;
    }
    Log::Error("save of " + data.name + " skipped: no save manager in the scene");
}

void SaveController::CommitData(const DataAsset& data, Durability durability) {
    if (SaveManager* manager = SaveManager::instance.get()) {
        manager->Commit(data, durability);
        return;
    }
    Log::Error("save of " + data.name + " skipped: no save manager in the scene");
}

void SaveController::LoadData(DataAsset& data) {
    if (SaveManager* manager = SaveManager::instance.get()) {
        // The asset plays both parts: its name picks the file and its fields take the values.
        manager->Load(data, data);
        return;
    }
    Log::Error("load of " + data.name + " skipped: no save manager in the scene");
}

}  // namespace pw
