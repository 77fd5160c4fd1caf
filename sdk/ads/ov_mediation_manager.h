// The manager of the mediation hub: starts advertising once, when the consent sequence has
// ended, and logs the hub's initialisation and each validated impression.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sdk/tools/ov_module_template.h"

namespace pw {

class OVMediationManager final : public OVModuleMain<OVMediationManager> {
public:
    static constexpr const char* kModuleName = "Mediation";

    std::string ModuleVersion() const override { return kOVModuleVersion; }
    std::string ModuleName() const override { return kModuleName; }
    Vec4 LogColor() const override { return OVDebugSettings::settings().Mediation; }
    void InitializeCallbacks() override;
    // Advertising waits for the end of the consent sequence, not for the first frame.
    void OnAwake() override {}
    void OnStart() override {}
    // The one start of advertising (after consent): the hub's Initialize. A module that cannot
    // start (no settings) is logged; the game plays on without adverts.
    void Initialize() override;
};

}  // namespace pw
