// The attribution hub's manager: at its first frame it starts attribution (OVMMP::Init).
#pragma once

#include "sdk/tools/ov_module_template.h"

namespace pw {

class OVMMPManager final : public OVModuleMain<OVMMPManager> {
public:
    static constexpr const char* kModuleName = "MMP";

    std::string ModuleVersion() const override { return kOVModuleVersion; }
    std::string ModuleName() const override { return kModuleName; }
    Vec4 LogColor() const override { return OVDebugSettings::settings().MMP; }
    void InitializeCallbacks() override;
    void OnAwake() override {}
    // Attribution starts at once, without waiting for consent.
    void OnStart() override { Initialize(); }
    void Initialize() override;
};

}  // namespace pw
