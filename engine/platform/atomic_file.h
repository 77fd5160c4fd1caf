// Small durable file helpers for the platform layer: whole-file read, atomic replace, CRC-32.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pw {

// CRC-32 (IEEE 802.3, the zlib / PNG one): Crc32("123456789") == 0xCBF43926.
std::uint32_t Crc32(std::string_view bytes);

struct FileReadResult {
    bool missing = false;       // the file does not exist
    std::optional<std::string> bytes;  // set on success
    std::string error;          // why it could not be read (empty when missing or read)
};

// Reads a whole regular file of at most maxBytes.
FileReadResult ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes = 16u << 20);

// Replaces `target` with `bytes` so that a reader (or a crash at any moment) sees either the old
// file or the new one, complete: write "<target>.tmp" in the same folder, fsync it, rename it over
// the target, fsync the folder. Returns an empty string on success, else what failed.
std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace pw
