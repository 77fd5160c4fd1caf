// Slot positions and resource paths of the machine.
#include "content/templates/machine_layout.h"

#include <cmath>

namespace pw::machine {

// The arc is centred on +z: slot 3 of 7 is at 0 degrees, (0, 0, 5), and slots 0 and 6 are at -45
// and +45 degrees, x about -3.54 and 3.54.
Vec3 SlotPosition(int slot) {
    const float degrees = (static_cast<float>(slot) - 0.5f * (kSlotCount - 1)) * kSlotArcDegrees;
    const float a = glm::radians(degrees);
    return {kSlotRadius * std::sin(a), 0.0f, kSlotRadius * std::cos(a)};
}

std::string DispenserPath(int level) { return "Dispensers/Dispenser " + std::to_string(level); }

// Variant 0 is the letter 'a', so level 2, variant 1 gives "Kernels/Kernel 2b".
std::string KernelPath(int level, int variant) {
    return "Kernels/Kernel " + std::to_string(level) + static_cast<char>('a' + variant);
}

}  // namespace pw::machine
