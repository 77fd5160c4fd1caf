/*
 * Turns command-line texts into writes on settings records through each record's field table.
 * Split cuts a text into three parts, ApplySettingOverrides finds the named asset, first in the
 * toolkit's catalogue and then among the game's data assets, and ApplyTo converts the value and
 * writes it. A failure at any step fills the caller's error text and ends the run through the
 * list, while overrides applied before it stay in place. CheckSettingOverrides takes the same path
 * on a temporary runtime, so the real one is not touched.
 */
#include "content/scenes/setting_overrides.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "content/scenes/game_content.h"
#include "engine/core/field_table.h"
#include "engine/core/field_table_json.h"
#include "engine/platform/utf8.h"
#include "game/foundation/game_assets.h"
#include "game/foundation/data_asset.h"
#include "sdk/catalog/ov_settings_catalog.h"
#include "sdk/tools/ov_settings_store.h"

namespace pw::content {

namespace {

// Split fills these by position from a braced list, so their order matters.
struct Override {
    std::string asset, field, value;
};

bool Split(const std::string& text, Override& out, std::string& error) {
    // Settings are JSON, which holds only UTF-8 text: anything else would fail later, in the
    // middle of the run, or be quietly replaced.
    if (!IsValidUtf8(text)) {
        // The JSON writer quotes the text in ASCII and replaces the bad bytes, so the message
        // itself is valid; with its default settings the writer would throw on such text.
        error = "--set " + nlohmann::json(text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) +
                ": not valid UTF-8 text";
        return false;
    }
    // Only the first '=' and the first '.' count, so a value may contain more of both, as a web
    // address does. Asset and field must not be empty, but the value may be. In
    // "GameTuning.startingMoney=500" the dot is at 10 and the '=' at 24, so the field is the 24 -
    // 10 - 1 = 13 characters from 11 on.
    const size_t eq = text.find('=');
    const size_t dot = text.find('.');
    if (eq == std::string::npos || dot == std::string::npos || dot > eq || dot == 0 || dot + 1 == eq) {
        error = "--set " + text + ": expected Asset.field=value";
        return false;
    }
    out = {text.substr(0, dot), text.substr(dot + 1, eq - dot - 1), text.substr(eq + 1)};
    return true;
}

// The override's value as JSON: a text field takes the text as it stands; any other field reads
// it as JSON, and failing that as text (a colour as "FF8800").
template <class Json>
Json ValueFor(bool textField, const std::string& text) {
    if (textField) return Json(text);
    // The false turns exceptions off: text that is not JSON comes back as a discarded value, which
    // the next line turns into a string.
    Json parsed = Json::parse(text, nullptr, false);
    return parsed.is_discarded() ? Json(text) : parsed;
}

// One override through the asset's field table, read in the JSON flavour of the asset's files
// (`Json`) and shown in the flavour it is written in (`OrderedJson`).
template <class Json, class OrderedJson>
bool ApplyTo(FieldRecord& asset, const Override& o, const std::string& text, std::string& error) {
    const std::vector<FieldInfo> fields = FieldList(asset);
    const auto field = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.key == o.field; });
    if (field == fields.end()) {
        std::string list;
        for (const FieldInfo& f : fields) list += (list.empty() ? "" : ", ") + f.key;
        error = "--set " + text + ": " + o.asset + " has no field " + o.field + " (its fields: " + list + ")";
        return false;
    }
    // An object with a single key, so the asset's other fields keep their values. ApplyJsonFields
    // returns what it could not apply, and an empty result means success.
    Json change = Json::object();
    change[o.field] = ValueFor<Json>(field->text, o.value);
    if (!ApplyJsonFields(asset, change).empty()) {
        error = "--set " + text + ": '" + o.value + "' is not a valid value for " + o.asset + "." + o.field +
                " (now " + FieldsToJson<OrderedJson>(asset)[o.field].dump() + ")";
        return false;
    }
    return true;
}

}  // namespace

bool ApplySettingOverrides(Runtime& runtime, const std::vector<std::string>& overrides, std::string& error) {
    for (const std::string& text : overrides) {
        Override o;
        if (!Split(text, o, error)) return false;
        bool found = false;
        for (const OVSettingsKind& kind : OVSettingsCatalog()) {
            if (kind.name != o.asset) continue;
            found = true;
            if (!ApplyTo<nlohmann::json, nlohmann::ordered_json>(runtime.Module<OVSettingsStore>().LoadOrMake(kind), o, text, error))
                return false;
        }
        // A name found in the catalogue is finished here; without this it would go on to the data
        // assets and could end in the unknown-name error.
        if (found) continue;
        const AssetDatabase& assets = runtime.Module<GameAssets>().assets;
        if (auto* asset = assets.Find<DataAsset>(o.asset)) {
            if (asset->SavedWithProgress()) {
                error = "--set " + text + ": " + o.asset + " is saved with the player's progress, so an override would outlive the run";
                return false;
            }
            if (!ApplyTo<FloatJson, OrderedFloatJson>(*asset, o, text, error)) return false;
            continue;
        }
        // Reached only when neither place knows the name. Saved assets are left out of the list
        // because they would be refused anyway. Every name is followed by ", ", so the last two
        // characters are cut off below.
        std::string names;
        for (const OVSettingsKind& kind : OVSettingsCatalog()) names += kind.name + ", ";
        for (const std::string& name : assets.Names())
            if (!assets.Find<DataAsset>(name)->SavedWithProgress()) names += name + ", ";
        error = "--set " + text + ": no settings or tuning asset named " + o.asset + " (they are: " +
                names.substr(0, names.size() - 2) + ")";
        return false;
    }
    return true;
}

bool CheckSettingOverrides(const std::vector<std::string>& overrides, std::string& error) {
    if (overrides.empty()) return true;
    // Lives only for this call, so whatever is written to it is dropped on return; the real run
    // still needs its own ApplySettingOverrides. Both asset sources must be pointed at the data
    // folder first, since the overrides are applied to what is loaded from there.
    Runtime scratch;
    scratch.Module<GameAssets>().assets.LoadEditorValues(DefaultDataFolder());
    scratch.Module<OVSettingsStore>().set_resourceFolder(DefaultDataFolder());
    return ApplySettingOverrides(scratch, overrides, error);
}

}  // namespace pw::content
