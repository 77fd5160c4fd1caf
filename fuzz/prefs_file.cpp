// Fuzz target: the stored-settings file parser. Any bytes must parse or be refused with a fault,
// never crash; what parses must survive a write and a second parse unchanged.
//
// The file's header carries a CRC-32 of its body, which random bytes almost never match: the
// first input byte chooses between the bytes as they are (the header checks) and the rest of the
// input as a body under a header with the right CRC (the JSON side behind the check).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/atomic_file.h"
#include "engine/platform/player_prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string bytes(input);
    if (data[0] & 1) {
        char crc[9];
        std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(pw::Crc32(input)));
        bytes = "popworks-prefs 1 crc32=" + std::string(crc) + "\n" + std::string(input);
    }
    const pw::PrefsParseResult result = pw::ParsePrefsFile(bytes);
    if (!result.values) {
        if (result.fault.empty()) std::abort();  // a refusal must say why
        return 0;
    }
    // Written out as a flush would and read again: the same keys and values.
    const pw::PrefsParseResult again = pw::ParsePrefsFile(pw::FormatPrefsFile(*result.values));
    if (!again.values || *again.values != *result.values) std::abort();
    return 0;
}
