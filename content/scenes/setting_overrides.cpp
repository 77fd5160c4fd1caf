#include "content/scenes/setting_overrides.h"

#include <nlohmann/json.hpp>

#include "content/scenes/game_content.h"
#include "game/foundation/game_assets.h"
#include "game/foundation/platform_settings.h"
#include "sdk/catalog/ov_settings_catalog.h"
#include "sdk/tools/ov_settings_store.h"

namespace pw::content {

namespace {

struct Override {
    std::string asset, field, value;
};

bool Split(const std::string& text, Override& out, std::string& error) {
    const size_t eq = text.find('=');
    const size_t dot = text.find('.');
    if (eq == std::string::npos || dot == std::string::npos || dot > eq || dot == 0 || dot + 1 == eq) {
        error = "--set " + text + ": expected Asset.field=value";
        return false;
    }
    out = {text.substr(0, dot), text.substr(dot + 1, eq - dot - 1), text.substr(eq + 1)};
    return true;
}

template <class Fields>
std::string FieldList(const Fields& fields) {
    std::string list;
    for (const auto& item : fields.items()) list += (list.empty() ? "" : ", ") + item.key();
    return list;
}

// The override's value as JSON of the field's kind.
template <class Json>
Json ValueFor(const Json& current, const std::string& text) {
    if (current.is_string()) return Json(text);
    Json parsed = Json::parse(text, nullptr, false);
    return parsed.is_discarded() ? Json(text) : parsed;
}

template <class Asset, class Json>
bool ApplyTo(Asset& asset, const Override& o, const std::string& text, std::string& error) {
    const auto fields = asset.ToJson();
    const auto it = fields.find(o.field);
    if (it == fields.end()) {
        error = "--set " + text + ": " + o.asset + " has no field " + o.field + " (its fields: " + FieldList(fields) + ")";
        return false;
    }
    Json change = Json::object();
    change[o.field] = ValueFor(Json(*it), o.value);
    if (!asset.ApplyJson(change).empty()) {
        error = "--set " + text + ": '" + o.value + "' is not a valid value for " + o.asset + "." + o.field +
                " (now " + it->dump() + ")";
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
            if (!ApplyTo<OVSettingsAsset, nlohmann::json>(runtime.Module<OVSettingsStore>().LoadOrMake(kind), o, text, error))
                return false;
        }
        if (found) continue;
        if (auto* platform = runtime.Module<GameAssets>().assets.Find<PlatformSettings>(o.asset)) {
            if (!ApplyTo<PlatformSettings, FloatJson>(*platform, o, text, error)) return false;
            continue;
        }
        std::string names;
        for (const OVSettingsKind& kind : OVSettingsCatalog()) names += kind.name + ", ";
        for (const std::string& name : runtime.Module<GameAssets>().assets.Names())
            if (runtime.Module<GameAssets>().assets.Find<PlatformSettings>(name)) names += name + ", ";
        error = "--set " + text + ": no settings asset named " + o.asset + " (settings assets: " +
                names.substr(0, names.size() - 2) + ")";
        return false;
    }
    return true;
}

bool CheckSettingOverrides(const std::vector<std::string>& overrides, std::string& error) {
    if (overrides.empty()) return true;
    Runtime scratch;
    scratch.Module<GameAssets>().assets.LoadEditorValues(DefaultDataFolder());
    scratch.Module<OVSettingsStore>().set_resourceFolder(DefaultDataFolder());
    return ApplySettingOverrides(scratch, overrides, error);
}

}  // namespace pw::content
