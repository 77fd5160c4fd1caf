// Fuzz target: the strict readers of command-line option values. Any text must be taken or
// refused with a reason, never crash; what is taken must lie within the documented bounds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/option_values.h"
#include "engine/base/ticks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    double seconds = -1;
    if (pw::ReadSeconds(text, seconds).empty() && !(seconds >= 0 && seconds <= pw::kMaxRunSeconds)) std::abort();
    int frames = -1;
    if (pw::ReadFrameCount(text, frames).empty() && frames < 0) std::abort();
    std::uint64_t seed = 0;
    if (pw::ReadSeed(text, seed).empty() && std::to_string(seed).size() > text.size()) std::abort();
    int width = 0, height = 0;
    if (pw::ReadWindowSize(text, width, height).empty() &&
        (width < 1 || height < 1 || width > pw::kMaxWindowSide || height > pw::kMaxWindowSide))
        std::abort();
    float x = 0, y = 0;
    int tapFrame = 0;
    if (pw::ReadTap(text, x, y, tapFrame).empty() && (!std::isfinite(x) || !std::isfinite(y) || tapFrame < 1)) std::abort();
    std::string folder;
    if (pw::ReadFolder(text, folder).empty() && folder.empty()) std::abort();
    return 0;
}
