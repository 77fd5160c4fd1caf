/*
 * Turns the running program and its content folders into short strings that can be compared for
 * equality. The build id comes from the executable's ELF notes in memory, with a SHA-256 of the
 * executable's file as the fallback, while content is read file by file, packed into one buffer
 * and hashed. Failures travel as an empty result with the reason in `why`, so a caller tests the
 * returned string or path.
 */
#include "app/balance/build_identity.h"

#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <nettle/sha2.h>

#include "app/sim_player/player_profile.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/content_directory.h"

namespace pw {

namespace {

std::string Hex(const unsigned char* bytes, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

// The GNU build-id note of the main program, read from its own loaded program headers (no file is
// opened): the first object dl_iterate_phdr reports is the executable.
int FindBuildId(dl_phdr_info* info, std::size_t, void* data) {
    auto* out = static_cast<std::string*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
        const unsigned char* end = at + ph.p_memsz;
        // Each note is a header, then a name and a descriptor, both padded to a multiple of 4. For
        // a GNU note with a 20-byte id that is 12 + 4 + 20, so the next note starts 36 bytes on; a
        // 5-byte name would take 8.
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, at, sizeof note);
            const unsigned char* name = at + sizeof note;
            const unsigned char* desc = name + ((note.n_namesz + 3) & ~3u);
            const unsigned char* next = desc + ((note.n_descsz + 3) & ~3u);
            // Sizes that run past the segment end its walk before the name or descriptor is read.
            if (next > end) break;
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                *out = Hex(desc, note.n_descsz);
                // A non-zero return stops dl_iterate_phdr, so no shared library's id can replace
                // this one.
                return 1;
            }
            at = next;
        }
    }
    return 1;  // only the executable itself is looked at
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    unsigned char digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, SHA256_DIGEST_SIZE, digest);
    return Hex(digest, SHA256_DIGEST_SIZE);
}

std::filesystem::path ThisProgramPath(std::string& why) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        why = "cannot find this program's own path (/proc/self/exe: " + error.message() + ")";
        return {};
    }
    return path;
}

std::string ThisBuildId(std::string& why) {
    std::string id;
    dl_iterate_phdr(FindBuildId, &id);
    // The prefix keeps the two kinds of id apart, and `why` stays untouched on this path.
    if (!id.empty()) return "build-id:" + id;
    const std::filesystem::path program = ThisProgramPath(why);
    if (program.empty()) return {};
    const FileReadResult read = ReadWholeFile(program, std::size_t{1} << 31);
    if (!read.bytes) {
        why = "cannot read this program (" + program.string() + "): " + (read.error.empty() ? "missing" : read.error);
        return {};
    }
    return "sha256:" + Sha256Hex(*read.bytes);
}

std::string FolderDigest(const std::filesystem::path& folder, std::string& why) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error); !error && it != std::filesystem::end(it);
         it.increment(error))
        if (it->is_regular_file(error)) files.push_back(it->path());
    if (error) {
        why = "cannot list " + folder.string() + ": " + error.message();
        return {};
    }
    // Directory order is unspecified, and the digest depends on the order of the files.
    std::sort(files.begin(), files.end());
    std::string all;
    for (const std::filesystem::path& file : files) {
        const FileReadResult read = ReadWholeFile(file);
        if (!read.bytes) {
            why = "cannot read " + file.string() + ": " + (read.error.empty() ? "missing" : read.error);
            return {};
        }
        const std::string name = std::filesystem::relative(file, folder).generic_string();
        // The size in front of the bytes marks where each file ends: `a` holding `xy` adds a, NUL,
        // 2, NUL, xy. Names are relative, so the same tree elsewhere gives the same digest.
        all += name + '\0' + std::to_string(read.bytes->size()) + '\0' + *read.bytes;
    }
    return Sha256Hex(all);
}

std::string ContentDigest(std::string& why) {
    const std::string tuning = FolderDigest(TuningDataDirectory(), why);
    if (tuning.empty()) return {};
    const std::string profiles = FolderDigest(PlayerProfilesFile().parent_path(), why);
    if (profiles.empty()) return {};
    // Both parts are 64 digits long, so the joined text splits in one way only.
    return Sha256Hex(tuning + profiles);
}

}  // namespace pw
