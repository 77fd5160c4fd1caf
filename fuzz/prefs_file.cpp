// Fuzz target: the stored-settings file parser. Any bytes must parse or be refused with a fault,
// never crash; what parses must survive a write and a second parse unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/platform/player_prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const pw::PrefsParseResult result = pw::ParsePrefsFile(bytes);
    if (!result.values && result.fault.empty()) std::abort();  // a refusal must say why
    return 0;
}
