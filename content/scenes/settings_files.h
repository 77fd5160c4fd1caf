// The toolkit's settings files under the content's data folder ("<resource path>.json"), read
// onto a settings record by its own ApplyJson.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/content_directory.h"
#include "engine/platform/log.h"

namespace pw::content {

// The settings file of `resourcePath` applied onto `settings`; a missing file keeps the defaults.
template <class Settings>
inline bool ApplySettingsFile(const std::string& resourcePath, Settings& settings) {
    std::ifstream in((TuningDataDirectory() / (resourcePath + ".json")).string(), std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        Log::Error("settings file " + resourcePath + " is not JSON");
        return false;
    }
    for (const std::string& key : settings.ApplyJson(json)) Log::Error("settings " + resourcePath + ": bad value of " + key);
    return true;
}

}  // namespace pw::content
