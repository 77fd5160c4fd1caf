/*
 * Initialize raises the shared start event, so InitializeCallbacks must have run first for this
 * manager's log line to appear.
 */
#include "sdk/attribution/ov_mmp_manager.h"

#include <string>

#include "engine/platform/log.h"
#include "sdk/tools/ov_module_template.h"
#include "sdk/attribution/ov_mmp.h"

namespace pw {

void OVMMPManager::InitializeCallbacks() {
    Subscribe(OVMMP::Initialisation, [this] { Log("Initialization started"); });
}

void OVMMPManager::Initialize() { OVMMP::Init(); }

}  // namespace pw
