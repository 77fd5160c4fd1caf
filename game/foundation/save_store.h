// Saving and loading data assets as save files, one file per asset named after it. These are the
// operations behind the save manager component; they need no engine objects, only the data folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/data_asset.h"
#include "game/foundation/save_file.h"

namespace pw {

// "{dataDir}/{name}.qrvs".
std::string SaveFilePath(const std::string& dataDir, const DataAsset& asset);

// Writes the asset's stored fields. Logs and returns false when the file cannot be written.
bool SaveAsset(const std::string& dataDir, const DataAsset& asset);

// Hands the asset's save file to the stored settings, to be written by their next flush together
// with them (PlayerPrefs::Stage): what a purchase bought and the money it cost reach the disk as
// one. Logs and returns false when the asset is too large for a save file.
bool StageAsset(const std::string& dataDir, const DataAsset& asset);

struct AssetLoad {
    enum class Status { kMissing, kLoaded, kRejected };
    Status status = Status::kMissing;
    SaveFault fault = SaveFault::kNone;
    std::string message;               // the logged error when kRejected
    std::string keptAs;                // where a refused file was moved, so no save replaces it
    std::vector<std::string> refused;  // keys whose values had the wrong type (logged as a warning)
};

// Reads the file named after `readObject` and applies it to `writeObject`. A missing file changes
// nothing and logs nothing; a rejected file logs an error, changes nothing and is kept aside as
// "<file>.damaged-N" (unless it could not be read at all).
AssetLoad LoadAsset(const std::string& dataDir, const DataAsset& readObject, DataAsset& writeObject);
inline AssetLoad LoadAsset(const std::string& dataDir, DataAsset& asset) {
    return LoadAsset(dataDir, asset, asset);
}

// Whether a stored string is one the game applies: kNone, or the fault that makes it refuse it.
SaveFault CheckSaveText(std::string_view text);

// Parses a stored string and applies it: kNotJson, kNumberOutOfRange or kNotObject leave the asset
// untouched.
// `refused` receives the keys whose values had the wrong type. Does not log.
SaveFault ApplySaveText(std::string_view text, DataAsset& asset, std::vector<std::string>* refused);

}  // namespace pw
