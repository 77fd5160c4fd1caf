// Asset-level save and load over the save-file envelope.
#include "game/foundation/save_store.h"

#include <map>

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"

namespace pw {

std::string SaveFilePath(const std::string& dataDir, const DataAsset& asset) {
    return dataDir + "/" + asset.name + ".qrvs";
}

bool SaveAsset(const std::string& dataDir, const DataAsset& asset) {
    return WriteSaveFile(SaveFilePath(dataDir, asset), DumpCompact(asset.ToJson()));
}

namespace {

// The float JSON type refuses numbers a float cannot hold (1e40) as a parse error. Read with a wider
// floating type, such a text is still valid JSON, and the fault is named for what it is.
SaveFault WhyNotFloatJson(std::string_view text) {
    using WideJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t,
                                          long double>;
    return WideJson::accept(text.begin(), text.end()) ? SaveFault::kNumberOutOfRange : SaveFault::kNotJson;
}

}  // namespace

SaveFault CheckSaveText(std::string_view text) {
    const FloatJson json = FloatJson::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) return WhyNotFloatJson(text);
    return json.is_object() ? SaveFault::kNone : SaveFault::kNotObject;
}

SaveFault ApplySaveText(std::string_view text, DataAsset& asset, std::vector<std::string>* refused) {
    // Parsed without exceptions: a save file is untrusted and malformed text is expected input.
    const FloatJson json = FloatJson::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) return WhyNotFloatJson(text);
    if (!json.is_object()) return SaveFault::kNotObject;
    std::vector<std::string> keys = asset.ApplySavedJson(json);
    if (refused != nullptr) *refused = std::move(keys);
    return SaveFault::kNone;
}

namespace {

// A refused file goes aside before anything can save over it: the asset's next save would
// otherwise replace what may be a player's only copy of their progress. A file that could not be
// read at all (no permission, not a regular file) is left where it is; saving replaces only the
// directory entry, never what it named.
void KeepRefusedFile(const std::string& path, AssetLoad& result) {
    if (result.fault == SaveFault::kReadError) return;
    const KeptAside kept = KeepAside(path);
    if (!kept.error.empty()) {
        Log::Error("save file " + path + ": " + kept.error);
        return;
    }
    result.keptAs = kept.aside.string();
    Log::Warning("save file " + path + ": refused file kept as " + result.keptAs);
}

}  // namespace

AssetLoad LoadAsset(const std::string& dataDir, const DataAsset& readObject, DataAsset& writeObject) {
    const std::string path = SaveFilePath(dataDir, readObject);
    AssetLoad result;
    SaveFileRead read = ReadSaveFile(path);
    if (read.status == SaveFileRead::Status::kMissing) return result;
    if (read.status == SaveFileRead::Status::kRejected) {
        result.status = AssetLoad::Status::kRejected;
        result.fault = read.fault;
        result.message = std::move(read.message);
        KeepRefusedFile(path, result);
        return result;
    }
    result.fault = ApplySaveText(read.text, writeObject, &result.refused);
    if (result.fault != SaveFault::kNone) {
        result.status = AssetLoad::Status::kRejected;
        result.message = "save file " + path + ": " + SaveFaultText(result.fault);
        Log::Error(result.message);
        KeepRefusedFile(path, result);
        return result;
    }
    result.status = AssetLoad::Status::kLoaded;
    for (const auto& key : result.refused) {
        Log::Warning("save file " + path + ": value of \"" + key + "\" has the wrong type, kept " +
                     writeObject.name + "'s own value");
    }
    return result;
}

}  // namespace pw
