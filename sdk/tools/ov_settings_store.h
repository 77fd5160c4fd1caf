// The toolkit's settings assets of one run, by resource path ("Orvane/Debug/OVDebugSettings").
// An asset is read on first use from "<resource folder>/<resource path>.json" and kept for the
// rest of the run; a path with no file (or no folder set) has no asset, and each caller decides
// what that means (defaults, or a failure). The store is an engine module, so it lives as long
// as the runtime.
//
// The asset types are listed once in ov_settings_catalog.cpp; that list lets the command line
// override a field by the asset's short name ("OVDebugSettings.logEnabled").
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/runtime_module.h"
#include "sdk/tools/ov_settings_asset.h"

namespace pw {

struct OVSettingsKind {
    std::string name;          // the short name: the last part of the path
    std::string resourcePath;  // "Orvane/OVGameAnalyticsSettings"
    std::function<std::unique_ptr<OVSettingsAsset>()> make;
};

// Every settings asset type of the toolkit.
const std::vector<OVSettingsKind>& OVSettingsCatalog();

class OVSettingsStore final : public RuntimeModule {
public:
    static OVSettingsStore& Get() { return Runtime::Current().Module<OVSettingsStore>(); }

    void set_resourceFolder(std::string folder) { folder_ = std::move(folder); }
    const std::string& resourceFolder() const { return folder_; }

    // The asset of that path and type, or null when there is no such asset. A file that cannot
    // be read or parsed is logged as an error and counts as absent.
    template <class T>
    T* Load(const std::string& resourcePath) {
        return dynamic_cast<T*>(LoadAny(resourcePath));
    }
    OVSettingsAsset* LoadAny(const std::string& resourcePath);

    // The asset of that kind, made with its defaults when it has no file (a one-run override
    // of an asset the content does not ship).
    OVSettingsAsset& LoadOrMake(const OVSettingsKind& kind);
    // The same for a type of the catalogue, by its resource path.
    template <class T>
    T& LoadOrMake() {
        return static_cast<T&>(LoadOrMake(KindOf(T::kResourcePath)));
    }
    // The catalogue's entry of that path; a checked error for a path not in it.
    static const OVSettingsKind& KindOf(const std::string& resourcePath);

private:
    std::string folder_;
    std::map<std::string, std::unique_ptr<OVSettingsAsset>> loaded_;  // null: looked, absent
};

}  // namespace pw
