/*
 * Loads each settings file at most once per run and keeps the outcome, failure included, under its
 * resource path. LoadAny reads and parses; LoadOrMake builds on it and fills an empty outcome with
 * defaults.
 */
#include "sdk/tools/ov_settings_store.h"

#include <filesystem>

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"

namespace pw {

OVSettingsAsset* OVSettingsStore::LoadAny(const OVSettingsKind& kind) {
    if (auto it = loaded_.find(kind.resourcePath); it != loaded_.end()) return it->second.get();
    // The null entry is made before any check, so every early return below is remembered as
    // absent. The folder must therefore be set before a path is first asked for.
    std::unique_ptr<OVSettingsAsset>& slot = loaded_[kind.resourcePath];
    if (folder_.empty()) return nullptr;
    const std::filesystem::path file = std::filesystem::path(folder_) / (kind.resourcePath + ".json");
    // The shared reader: a FIFO or a device in the content folder is refused, never waited on.
    const FileReadResult read = ReadWholeFile(file);
    if (!read.bytes) {
        if (!read.missing) Log::Error("settings asset " + file.string() + ": " + read.error + "; the asset is left out");
        return nullptr;
    }
    // With false as the last argument, bad JSON gives a discarded value instead of an exception.
    const nlohmann::json json = nlohmann::json::parse(*read.bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("settings asset " + file.string() + ": not a JSON object; the asset is left out");
        return nullptr;
    }
    slot = kind.make();
    for (const std::string& key : slot->ApplyJson(json))
        Log::Error("settings asset " + file.string() + ": field " + key + " has the wrong type; keeping its default");
    return slot.get();
}

OVSettingsAsset& OVSettingsStore::LoadOrMake(const OVSettingsKind& kind) {
    if (OVSettingsAsset* asset = LoadAny(kind)) return *asset;
    // LoadAny left null here; filling it makes later loads of this path return the same object.
    std::unique_ptr<OVSettingsAsset>& slot = loaded_[kind.resourcePath];
    slot = kind.make();
    return *slot;
}

}  // namespace pw
