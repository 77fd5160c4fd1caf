#include "sdk/attribution/ov_mmp_manager.h"

#include <string>

#include "engine/platform/log.h"
#include "sdk/attribution/ov_mmp.h"

namespace pw {

void OVMMPManager::InitializeCallbacks() {
    logStart_ = OVMMP::Initialisation.Subscribe(
        [] { Log::Info(std::string("[OV ") + kModuleName + "] Initialization started"); });
}

void OVMMPManager::OnDestroy() { OVMMP::Initialisation.Unsubscribe(logStart_); }

void OVMMPManager::Initialize() { OVMMP::Init(); }

}  // namespace pw
