// Base of the toolkit's settings assets (debug switches, service keys, addresses): plain
// records loaded by resource path from the content's data folder, read-only for the game. Each
// names its fields once, in its field table (Fields, engine/core/field_table.h), so the editor
// files and the command line's one-run overrides go through one reader.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/field_table_json.h"

namespace pw {

class OVSettingsAsset : public FieldRecord {
public:
    // The fields, in table order; secrets as "set" or "".
    nlohmann::ordered_json ToJson() const { return FieldsToJson<nlohmann::ordered_json>(*this); }
    // Every present key replaces its field; unknown keys are ignored; a value of the wrong type
    // (or out of the field's bounds) leaves its field alone and its key is returned.
    std::vector<std::string> ApplyJson(const nlohmann::json& object) { return ApplyJsonFields(*this, object); }
};

}  // namespace pw
