// Base of the tuning data assets: plain records shared by reference for the whole run. The name is
// the asset's editor name, which also names its save file. Each asset maps its stored fields to
// JSON (keys in declaration order) and applies JSON back onto itself.
#pragma once

#include <string>
#include <vector>

#include "game/foundation/asset_fields.h"
#include "game/foundation/float_json.h"

namespace pw {

class DataAsset {
public:
    DataAsset() = default;
    explicit DataAsset(std::string assetName) : name(std::move(assetName)) {}
    DataAsset(const DataAsset&) = default;
    DataAsset& operator=(const DataAsset&) = default;
    virtual ~DataAsset() = default;

    std::string name;

    // The asset's type name as written in editor data files ("UpgradeData", ...).
    virtual const char* TypeName() const = 0;

    // The stored fields, in declaration order.
    virtual OrderedFloatJson ToJson() const = 0;

    // Every present key replaces its field (an array replaces the whole list); absent keys keep
    // their field, unknown keys are ignored, and a value of the wrong type leaves its field alone.
    // Returns the keys whose values were refused for their type. A non-object applies nothing.
    virtual std::vector<std::string> ApplyJson(const FloatJson& object) = 0;

    // What a save file of the asset applies: the same as its editor data unless the asset keeps
    // some of its fields to the game's own data (see LevelData).
    virtual std::vector<std::string> ApplySavedJson(const FloatJson& object) { return ApplyJson(object); }
};

}  // namespace pw
