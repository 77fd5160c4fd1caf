// The toolkit's settings assets of one run, by resource path ("Orvane/Debug/OVDebugSettings").
// An asset is read on first use from "<resource folder>/<resource path>.json" and kept for the
// rest of the run; a path with no file (or no folder set) has no asset, and each caller decides
// what that means (defaults, or a failure). The store is an engine module, so it lives as long
// as the runtime.
//
// Each load names its asset type, so the store depends on no module's settings. The toolkit's
// types are listed once above every module, in sdk/catalog; that list lets the command line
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

    // The kind of an asset type: its short name is the last part of its resource path.
    template <class T>
    static OVSettingsKind Of() {
        const std::string path = T::kResourcePath;
        return {path.substr(path.rfind('/') + 1), path, [] { return std::unique_ptr<OVSettingsAsset>(std::make_unique<T>()); }};
    }
};

class OVSettingsStore final : public RuntimeModule {
public:
    static OVSettingsStore& Get() { return Runtime::Current().Module<OVSettingsStore>(); }

    void set_resourceFolder(std::string folder) { folder_ = std::move(folder); }
    const std::string& resourceFolder() const { return folder_; }

    // The asset of that path and type, or null when there is no such asset. A file that cannot
    // be read or parsed is logged as an error and counts as absent.
    template <class T>
    T* Load(const std::string& resourcePath) {
        OVSettingsKind kind = OVSettingsKind::Of<T>();
        kind.resourcePath = resourcePath;
        return dynamic_cast<T*>(LoadAny(kind));
    }

    // The asset of that kind, made with its defaults when it has no file (a one-run override
    // of an asset the content does not ship).
    OVSettingsAsset& LoadOrMake(const OVSettingsKind& kind);
    // The same for an asset type, at its own resource path.
    template <class T>
    T& LoadOrMake() {
        return static_cast<T&>(LoadOrMake(OVSettingsKind::Of<T>()));
    }

private:
    OVSettingsAsset* LoadAny(const OVSettingsKind& kind);

    std::string folder_;
    std::map<std::string, std::unique_ptr<OVSettingsAsset>> loaded_;  // null: looked, absent
};

}  // namespace pw
