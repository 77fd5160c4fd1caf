#include "sdk/attribution/ov_mmp_manager.h"

#include <string>

#include "engine/platform/log.h"
#include "sdk/tools/ov_module_template.h"
#include "sdk/attribution/ov_mmp.h"

namespace pw {

void OVMMPManager::InitializeCallbacks() {
    logStart_ = OVMMP::Initialisation.Subscribe(
        [] { OVModuleLine(LogLevel::Info, kModuleName, "Initialization started"); });
}

void OVMMPManager::OnDestroy() { OVMMP::Initialisation.Unsubscribe(logStart_); }

void OVMMPManager::Initialize() { OVMMP::Init(); }

}  // namespace pw
