// Loading editor values into the asset database.
#include "game/foundation/asset_database.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/platform/atomic_file.h"
#include "game/foundation/dispenser_data.h"
#include "game/foundation/platform_settings.h"
#include "game/foundation/rewarded_offer_data.h"
#include "game/foundation/dispensers_data.h"
#include "game/foundation/game_tuning.h"
#include "game/foundation/level_data.h"
#include "game/foundation/upgrade_data.h"

namespace pw {
namespace {

// Editor files are small; a huge file is a mistake, not data.
constexpr std::uintmax_t kMaxDataFileBytes = 1 << 20;

}  // namespace

// Matching is exact and case-sensitive. Each text must equal what that class's TypeName() returns,
// because LoadEditorText compares the two when an asset is loaded again. A type without a line
// here gets null, and its files are refused as unknown.
std::unique_ptr<DataAsset> MakeDataAsset(const std::string& typeName, const std::string& name) {
    if (typeName == "UpgradeData") return std::make_unique<UpgradeData>(name);
    if (typeName == "LevelData") return std::make_unique<LevelData>(name);
    if (typeName == "DispensersData") return std::make_unique<DispensersData>(name);
    if (typeName == "DispenserData") return std::make_unique<DispenserData>(name);
    if (typeName == "PlatformSettings") return std::make_unique<PlatformSettings>(name);
    if (typeName == "GameTuning") return std::make_unique<GameTuning>(name);
    if (typeName == "RewardedOfferData") return std::make_unique<RewardedOfferData>(name);
    return nullptr;
}

int AssetDatabase::LoadEditorValues(const std::string& dataDir) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> files;
    // The error_code overloads report failure through `error` instead of throwing. A failed open
    // or step also turns the iterator into the end one, so the check after the loop covers both,
    // and a folder that fails halfway loads nothing.
    for (fs::directory_iterator it(dataDir, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".json") files.push_back(it->path());
    }
    if (error) {
        Log::Error("asset data folder " + dataDir + ": cannot be read (" + error.message() + ")");
        return 0;
    }
    // Directory order is unspecified; sorting makes load order and log lines repeatable.
    std::sort(files.begin(), files.end());

    int loaded = 0;
    for (const fs::path& file : files) {
        const std::string where = "asset data file " + file.string();
        // The file name without its last extension becomes the asset's name: "Corn.json" loads as
        // "Corn".
        const std::string name = file.stem().string();
        // The shared reader: never blocks on a FIFO, refuses what is not a regular file.
        const FileReadResult read = ReadWholeFile(file, kMaxDataFileBytes);
        if (!read.bytes) {
            Log::Error(where + ": cannot be read or is too large (" + read.error + ")");
            continue;
        }
        if (LoadEditorText(name, *read.bytes, where)) ++loaded;
    }
    return loaded;
}

bool AssetDatabase::LoadEditorText(const std::string& name, std::string_view text, const std::string& where) {
    // With exceptions turned off, malformed text gives a discarded value, which the next check
    // refuses.
    const FloatJson json = FloatJson::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error(where + ": is not a JSON object");
        return false;
    }
    const auto type = json.find("type");
    if (type == json.end() || !type->is_string()) {
        Log::Error(where + ": has no \"type\" text");
        return false;
    }
    const std::string typeName = type->get<std::string>();
    // Made even when the name is already held, since this also checks the type name; in that case
    // it is dropped on return.
    std::unique_ptr<DataAsset> fresh = MakeDataAsset(typeName, name);
    if (!fresh) {
        Log::Error(where + ": unknown asset type \"" + typeName + "\"");
        return false;
    }

    auto held = assets_.find(name);
    // Checked before any field is written, so a refused file leaves the held asset as it was.
    if (held != assets_.end() && typeName != held->second->TypeName()) {
        Log::Error(where + ": asset " + name + " is already a " + held->second->TypeName());
        return false;
    }
    DataAsset& asset = held != assets_.end() ? *held->second : *fresh;
    // A wrongly typed value costs only its own field: the rest apply and the file still counts as
    // loaded.
    for (const auto& key : asset.ApplyJson(json)) {
        Log::Error(where + ": value of \"" + key + "\" has the wrong type; field left at its default");
    }
    // A designer's typo would otherwise silently leave a field at its default.
    const std::vector<FieldInfo> fields = FieldList(asset);
    for (const FieldInfo& field : fields) {
        if (!json.contains(field.key)) Log::Warning(where + ": no value for \"" + field.key + "\"");
    }
    // A misspelt key is reported from both sides: "valu" for "value" warns here as unknown and
    // above as a missing value. "type" is exempt because it picks the class and is not looked up
    // as a field.
    for (const auto& item : json.items()) {
        const std::string& key = item.key();
        const bool known = std::any_of(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.key == key; });
        if (key != "type" && !known) Log::Warning(where + ": unknown key \"" + key + "\"");
    }
    // A new asset enters the map only after every refusal has been passed. Moving the pointer does
    // not move the object.
    if (held == assets_.end()) assets_.emplace(name, std::move(fresh));
    return true;
}

// In ascending name order, as the map keeps its keys; assets in mismatched_ are left out.
std::vector<std::string> AssetDatabase::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, asset] : assets_) names.push_back(name);
    return names;
}

}  // namespace pw
