// The attribution hub: one event, raised once when attribution starts (the MMP manager's first
// frame; no consent wait). Main thread only.
#pragma once

#include "sdk/tools/ov_event.h"

namespace pw {

class OVMMP {
public:
    OVMMP() = delete;
    inline static OVEvent<> Initialisation;
    static void Init() { Initialisation.Raise(); }
};

}  // namespace pw
