/*
 * Finds a settings asset by its path, reads its JSON file once and keeps the outcome, found or
 * not, in loaded_. LoadAny gives null for what it cannot load. LoadOrMake then puts a default
 * object into the same entry, so later loads of that path return it too.
 */
#include "sdk/tools/ov_settings_store.h"

#include <filesystem>
#include <stdexcept>

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"

namespace pw {

namespace {
const OVSettingsKind* FindKind(const std::string& resourcePath) {
    for (const OVSettingsKind& kind : OVSettingsCatalog())
        if (kind.resourcePath == resourcePath) return &kind;
    return nullptr;
}
}  // namespace

const OVSettingsKind& OVSettingsStore::KindOf(const std::string& resourcePath) {
    if (const OVSettingsKind* kind = FindKind(resourcePath)) return *kind;
    throw std::logic_error("settings asset " + resourcePath + " is not in the toolkit's catalogue");
}

OVSettingsAsset* OVSettingsStore::LoadAny(const std::string& resourcePath) {
    if (auto it = loaded_.find(resourcePath); it != loaded_.end()) return it->second.get();
    // The empty slot goes in before the checks, so each early return below leaves a remembered
    // null: a later call neither reads the file nor logs its error again, even if the folder has
    // been set since.
    std::unique_ptr<OVSettingsAsset>& slot = loaded_[resourcePath];
    const OVSettingsKind* kind = FindKind(resourcePath);
    if (!kind || folder_.empty()) return nullptr;
    const std::filesystem::path file = std::filesystem::path(folder_) / (resourcePath + ".json");
    // The shared reader: a FIFO or a device in the content folder is refused, never waited on.
    const FileReadResult read = ReadWholeFile(file);
    if (!read.bytes) {
        if (!read.missing) Log::Error("settings asset " + file.string() + ": " + read.error + "; the asset is left out");
        return nullptr;
    }
    // With exceptions switched off, a syntax error comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(*read.bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("settings asset " + file.string() + ": not a JSON object; the asset is left out");
        return nullptr;
    }
    // Made with its defaults first, so absent or refused keys keep them.
    slot = kind->make();
    for (const std::string& key : slot->ApplyJson(json))
        Log::Error("settings asset " + file.string() + ": field " + key + " has the wrong type; keeping its default");
    return slot.get();
}

OVSettingsAsset& OVSettingsStore::LoadOrMake(const OVSettingsKind& kind) {
    if (OVSettingsAsset* asset = LoadAny(kind.resourcePath)) return *asset;
    std::unique_ptr<OVSettingsAsset>& slot = loaded_[kind.resourcePath];
    slot = kind.make();
    return *slot;
}

}  // namespace pw
