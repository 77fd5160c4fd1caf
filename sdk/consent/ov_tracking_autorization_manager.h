// The consent hub's manager module: at its first frame it starts the consent sequence (see
// ov_tracking_autorization.h) and, at each answer, moves it to the next question.
#pragma once

#include "sdk/consent/location.h"
#include "sdk/tools/ov_module_template.h"

namespace pw {

class OVTrackingAutorizationManager final : public OVModuleMain<OVTrackingAutorizationManager> {
public:
    std::string ModuleVersion() const override { return kOVModuleVersion; }
    std::string ModuleName() const override { return "TrackingAuthorization"; }
    Vec4 LogColor() const override { return OVDebugSettings::settings().TrackingAuthorization; }
    void InitializeCallbacks() override;
    void OnAwake() override {}
    void OnStart() override;
    void Initialize() override;

    void StartATT();
    void EndATT(bool result);
    void InitWithLocalisation(const Location& location);
    void EndGDPR(bool result);
    void LogResult();
};

}  // namespace pw
