/*
 * Moves JSON values into settings fields under one rule: an absent key does nothing, and a value
 * of the wrong type leaves its field as it was and puts the key on the refused list.
 */
#include "sdk/tools/ov_settings_asset.h"

#include "sdk/tools/color_utils.h"

namespace pw {

const nlohmann::json* OVSettingsReader::Find(const char* key) const {
    // Without an object there are no keys, so Read then changes nothing and refuses nothing.
    if (!object_.is_object()) return nullptr;
    const auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

void OVSettingsReader::Read(const char* key, bool& field) {
    if (const auto* v = Find(key)) {
        if (v->is_boolean()) field = v->get<bool>();
        else refused_.push_back(key);
    }
}

void OVSettingsReader::Read(const char* key, float& field) {
    if (const auto* v = Find(key)) {
        if (v->is_number()) field = v->get<float>();
        else refused_.push_back(key);
    }
}

void OVSettingsReader::Read(const char* key, std::string& field) {
    if (const auto* v = Find(key)) {
        if (v->is_string()) field = v->get<std::string>();
        else refused_.push_back(key);
    }
}

void OVSettingsReader::Read(const char* key, Vec4& field) {
    const auto* v = Find(key);
    if (!v) return;
    if (v->is_string()) {
        if (auto color = ColorUtils::ToColor(v->get<std::string>())) {
            field = *color;
            return;
        }
    } else if (v->is_array() && v->size() == 4) {
        // Filled aside first, so [1, 0, "x", 1] is refused with the field untouched, not half
        // changed.
        Vec4 color;
        bool numbers = true;
        for (int i = 0; i < 4; ++i) {
            numbers = numbers && (*v)[i].is_number();
            if (numbers) color[i] = (*v)[i].get<float>();
        }
        if (numbers) {
            field = color;
            return;
        }
    }
    // Reached by a text that is no colour, an array of another length, and other types.
    refused_.push_back(key);
}

nlohmann::ordered_json ColorJson(const Vec4& color) {
    return nlohmann::ordered_json::array({color.x, color.y, color.z, color.w});
}

}  // namespace pw
