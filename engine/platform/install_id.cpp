// Per-install identifiers; see install_id.h.
#include "engine/platform/install_id.h"

#include <cstdint>
#include <random>
#include <system_error>

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"

namespace pw {

// Makes random ids and keeps one per file: a stored id that passes the form check is returned,
// else a fresh one is generated and written for later runs. An existing file that yields no id has
// to be moved aside before that write. Failures to move or store are logged, not returned, so the
// caller cannot tell a stored id from a temporary one.
std::string NewRandomUuid() {
    std::random_device entropy;
    unsigned char bytes[16];
    for (int i = 0; i < 16; i += 4) {
        const std::uint32_t word = entropy();
        for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(word >> (8 * k));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    // Keeps the low six bits and forces the top two to 10, so 0xFF becomes 0xBF.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        // Two digits per byte put the dashes at text positions 8, 13, 18 and 23, which IsUuidText
        // checks.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

bool IsUuidText(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string LoadOrCreateIdFile(const std::filesystem::path& path, std::string_view what) {
    const std::string name(what);
    FileReadResult file = ReadWholeFile(path, 1024);
    // An empty file still sets bytes; it fails the form check and is treated as damaged.
    if (file.bytes) {
        std::string text = *file.bytes;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
        if (IsUuidText(text)) return text;
        Log::Warning(name + ": " + path.string() + " does not hold an id; making a new one");
    } else if (!file.missing) {
        Log::Warning(name + ": " + file.error + "; making a new one");
    }
    std::string id = NewRandomUuid();
    if (!file.missing) {
        const KeptAside kept = KeepAside(path);
        if (kept.aside.empty()) {
            Log::Error(name + ": cannot keep " + path.string() + " aside (" + kept.error +
                       "); it is left as it is and this run's id is not stored");
            return id;
        }
        Log::Warning(name + ": the old file is kept as " + kept.aside.string());
    }
    std::error_code ec;
    // ec goes unchecked: if the folder is still absent, the write below fails and its error is
    // logged.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (std::string error = WriteFileAtomically(path, id + "\n"); !error.empty())
        Log::Error(name + ": cannot store it (" + error + "); it will change on the next run");
    return id;
}

}  // namespace pw
