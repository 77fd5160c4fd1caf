// Asset-level save and load over the save-file envelope.
#include "game/foundation/save_store.h"

#include "engine/platform/log.h"

namespace pw {

std::string SaveFilePath(const std::string& dataDir, const DataAsset& asset) {
    return dataDir + "/" + asset.name + ".qrvs";
}

bool SaveAsset(const std::string& dataDir, const DataAsset& asset) {
    return WriteSaveFile(SaveFilePath(dataDir, asset), DumpCompact(asset.ToJson()));
}

SaveFault ApplySaveText(std::string_view text, DataAsset& asset, std::vector<std::string>* refused) {
    // Parsed without exceptions: a save file is untrusted and malformed text is expected input.
    const FloatJson json = FloatJson::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) return SaveFault::kNotJson;
    if (!json.is_object()) return SaveFault::kNotObject;
    std::vector<std::string> keys = asset.ApplyJson(json);
    if (refused != nullptr) *refused = std::move(keys);
    return SaveFault::kNone;
}

AssetLoad LoadAsset(const std::string& dataDir, const DataAsset& readObject, DataAsset& writeObject) {
    const std::string path = SaveFilePath(dataDir, readObject);
    AssetLoad result;
    SaveFileRead read = ReadSaveFile(path);
    if (read.status == SaveFileRead::Status::kMissing) return result;
    if (read.status == SaveFileRead::Status::kRejected) {
        result.status = AssetLoad::Status::kRejected;
        result.fault = read.fault;
        result.message = std::move(read.message);
        return result;
    }
    result.fault = ApplySaveText(read.text, writeObject, &result.refused);
    if (result.fault != SaveFault::kNone) {
        result.status = AssetLoad::Status::kRejected;
        result.message = "save file " + path + ": " + SaveFaultText(result.fault);
        Log::Error(result.message);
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
