/*
 * Passes data assets on to SaveAsset and LoadAsset, with the app's data directory as the folder.
 * SaveController looks up the current SaveManager on every call, so a manager's Awake must have
 * run before the first save or load.
 */
#include "game/foundation/save_manager.h"

#include "engine/platform/data_directory.h"
#include "engine/platform/log.h"
#include "game/foundation/save_store.h"

namespace pw {

void SaveManager::Save(const DataAsset& objectToPersist) { SaveAsset(DataDirectory().string(), objectToPersist); }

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

void SaveController::LoadData(DataAsset& data) {
    if (SaveManager* manager = SaveManager::instance.get()) {
        // The same asset supplies the file name and receives the values.
        manager->Load(data, data);
        return;
    }
    Log::Error("load of " + data.name + " skipped: no save manager in the scene");
}

}  // namespace pw
