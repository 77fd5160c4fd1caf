// Base of the tuning data assets: plain records shared by reference for the whole run. The name is
// the asset's editor name, which also names its save file. Each asset names its stored fields once,
// in its field table (Fields, engine/core/field_table.h): the same table writes its save file and
// editor JSON, reads them back, describes it in a scene dump and takes a one-run override.
#pragma once

#include <string>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/field_table_json.h"
#include "game/foundation/asset_fields.h"
#include "game/foundation/float_json.h"

namespace pw {

class DataAsset : public FieldRecord {
public:
    DataAsset() = default;
    explicit DataAsset(std::string assetName) : name(std::move(assetName)) {}
    DataAsset(const DataAsset&) = default;
    DataAsset& operator=(const DataAsset&) = default;
    virtual ~DataAsset() = default;

    std::string name;

    // The asset's type name as written in editor data files ("UpgradeData", ...).
    virtual const char* TypeName() const = 0;

    // Whether the game writes the asset into the player's saves (upgrade levels, the board, the
    // level count). Such an asset is progress: nothing from outside a run may change it, since the
    // change would be saved and outlive the run. Editor-only assets (tuning, settings) say false.
    virtual bool SavedWithProgress() const { return true; }

    // The stored fields, in table order.
    OrderedFloatJson ToJson() const { return FieldsToJson<OrderedFloatJson>(*this); }

    // Every present key replaces its field (an array replaces the whole list); absent keys keep
    // their field, unknown keys are ignored, and a value of the wrong type leaves its field alone.
    // Returns the keys whose values were refused for their type. A non-object applies nothing.
    std::vector<std::string> ApplyJson(const FloatJson& object) { return ApplyJsonFields(*this, object); }

    // What a save file of the asset applies: the same as its editor data unless the asset keeps
    // some of its fields to the game's own data (see LevelData).
    virtual std::vector<std::string> ApplySavedJson(const FloatJson& object) { return ApplyJson(object); }
};

}  // namespace pw
