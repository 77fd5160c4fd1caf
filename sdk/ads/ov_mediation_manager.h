// The manager of the mediation hub: starts advertising once, when the consent sequence has
// ended, and logs the hub's initialisation and each validated impression.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace pw {

class OVMediationManager final : public Component {
public:
    static constexpr const char* kModuleName = "Mediation";

    OVMediationManager() = default;
    OVMediationManager(const OVMediationManager& other) : Component(other) {}
    OVMediationManager& operator=(const OVMediationManager&) = delete;

    void Awake() override { InitializeCallbacks(); }
    void OnDestroy() override;

    void InitializeCallbacks();
    // The one start of advertising (after consent): the hub's Initialize. A module that cannot
    // start (no settings) is logged; the game plays on without adverts.
    void Initialize();

private:
    void Log(const std::string& message) const;
    std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace pw
