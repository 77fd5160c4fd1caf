// The data assets of the run, by name. Their editor values come from JSON files in one folder;
// the database outlives every scene, so assets keep what the game writes into them across reloads.
//
// Data folder layout: one file per asset, "<asset name>.json", holding one JSON object: the key
// "type" names the asset type (UpgradeData, LevelData, DispensersData, DispenserData,
// PlatformSettings, RewardedOfferData, GameTuning) and the other keys are the asset's fields, e.g.
//     {"type":"UpgradeData","value":1,"level":0,"cost":40,"costMultiplier":1.5,"valueIncrease":1}
// Files with other extensions are ignored.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/log.h"
#include "game/foundation/data_asset.h"

namespace pw {

class AssetDatabase {
public:
    // Loads every asset file of `dataDir`, in file-name order. An asset already held keeps its
    // object (references to it stay valid) and takes the file's values. A missing folder or a bad
    // file is logged as an error and skipped. Returns the number of assets loaded.
    int LoadEditorValues(const std::string& dataDir);

    // Loads one asset's editor values from the text of its data file (`where` names the file in
    // log lines). Returns false, with an error logged, when the text is refused.
    bool LoadEditorText(const std::string& name, std::string_view text, const std::string& where);

    // The asset of that name and type, or null.
    template <typename T>
    T* Find(const std::string& name) const {
        const auto it = assets_.find(name);
        return it == assets_.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }

    // The asset of that name and type. When there is none, an error is logged and a default asset
    // of that type is made under that name, so the game runs on with visible defaults.
    template <typename T>
    T& Get(const std::string& name) {
        if (T* found = Find<T>(name)) return *found;
        const auto it = assets_.find(name);
        if (it == assets_.end()) {
            Log::Error("asset " + name + ": no data file was loaded; using default values");
            auto made = std::make_unique<T>(name);
            T& ref = *made;
            assets_.emplace(name, std::move(made));
            return ref;
        }
        Log::Error("asset " + name + ": is a " + it->second->TypeName() + ", not the type asked for;"
                   " using a separate default asset");
        auto& slot = mismatched_[name + "\n" + T().TypeName()];
        if (!slot) slot = std::make_unique<T>(name);
        return static_cast<T&>(*slot);
    }

    std::vector<std::string> Names() const;

private:
    std::map<std::string, std::unique_ptr<DataAsset>> assets_;
    std::map<std::string, std::unique_ptr<DataAsset>> mismatched_;
};

// A new, default asset of the named type ("UpgradeData", ...), or null for an unknown name.
std::unique_ptr<DataAsset> MakeDataAsset(const std::string& typeName, const std::string& name);

}  // namespace pw
