// Small durable file helpers for the platform layer: whole-file read, atomic replace, keeping a
// damaged file aside, CRC-32. Every file routine of the game's saves and settings lives here once.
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
    bool tooLarge = false;      // larger than the caller's limit (error says so too)
    std::optional<std::string> bytes;  // set on success
    std::string error;          // why it could not be read (empty when missing or read)
};

// Reads a whole regular file of at most maxBytes. Anything else at the path (a FIFO, a device, a
// folder) is refused without blocking: the file is opened non-blocking and checked before reading.
FileReadResult ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes = 16u << 20);

// Replaces `target` with `bytes` so that a reader (or a crash at any moment) sees either the old
// file or the new one, complete: write a temporary file with a unique name ("<target>.tmp-XXXXXX")
// in the same folder, fsync it, rename it over the target, fsync the folder. Returns an empty
// string on success, else what failed; the temporary file is then removed. A target that exists
// and is not a regular file (a device node, a FIFO, a folder) is never replaced.
std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Appends `bytes` to the regular file `path`, creating it if absent (a record kept line by line,
// where a torn last line is acceptable). Returns an empty string on success, else what failed;
// anything but a regular file at the path is refused without blocking.
std::string AppendToFile(const std::filesystem::path& path, std::string_view bytes);

// Which file a path names now, and when that file last changed: a path whose stamp is still the
// one taken right after this program replaced it holds what the program wrote there.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t changedNs = 0;  // the status change time, which every write and rename moves on
    bool operator==(const FileStamp&) const = default;
};
// The stamp of the regular file at `path`; nullopt when there is none (or something else is there).
std::optional<FileStamp> StampOf(const std::filesystem::path& path);

struct KeptAside {
    std::filesystem::path aside;  // where the file now is (empty on failure)
    std::string error;            // why it could not be moved (empty on success)
};

// Moves a file the program refuses to read to "<name>.damaged-N" (the first unused N), so that the
// next write of `path` never destroys what a player may still want back.
KeptAside KeepAside(const std::filesystem::path& path);

}  // namespace pw
