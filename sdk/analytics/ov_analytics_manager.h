// The analytics hub's manager module: before its first frame it starts every provider through
// the hub's Initialisation, without waiting for consent.
#pragma once

#include "sdk/tools/ov_module_template.h"

namespace pw {

class OVAnalyticsManager final : public OVModuleMain<OVAnalyticsManager> {
public:
    std::string ModuleVersion() const override { return kOVModuleVersion; }
    std::string ModuleName() const override { return "Analytics"; }
    Vec4 LogColor() const override { return OVDebugSettings::settings().Analytics; }
    void InitializeCallbacks() override;
    void OnAwake() override {}
    void OnStart() override { Initialize(); }
    void Initialize() override;
};

}  // namespace pw
