// The attribution hub's manager: at its first frame it starts attribution (OVMMP::Init).
#pragma once

#include "engine/core/component.h"
#include "sdk/ads/ov_event.h"

namespace pw {

class OVMMPManager final : public Component {
public:
    static constexpr const char* kModuleName = "MMP";

    OVMMPManager() = default;
    OVMMPManager(const OVMMPManager& other) : Component(other) {}
    OVMMPManager& operator=(const OVMMPManager&) = delete;

    void Awake() override { InitializeCallbacks(); }
    void Start() override { Initialize(); }
    void OnDestroy() override;

    void InitializeCallbacks();
    void Initialize();

private:
    OVSubscription logStart_;
};

}  // namespace pw
