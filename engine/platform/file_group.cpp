// See file_group.h.
#include "engine/platform/file_group.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "engine/platform/atomic_file.h"

namespace pw {

namespace {

// ParseGroupJournal accepts a first line only if it is this text followed by exactly eight
// characters of checksum.
constexpr std::string_view kHeaderPrefix = "popworks-group 1 crc32=";
// A journal holds a few small saves; anything larger than this is not one of ours.
constexpr std::size_t kMaxJournalBytes = 64u << 20;

// Zero padding keeps the header at one fixed length: 0x2a becomes "0000002a", and the ninth char
// of the buffer holds the terminator. The digits are lower case, and the parser compares them as
// text.
std::string Hex8(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08" PRIx32, value);
    return text;
}

// Names read from a journal are joined to its folder, so a slash or ".." could lead a write
// outside it. A NUL would cut the name short once it is passed on as a C string.
bool IsBareName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// Takes the text up to the next newline off the front of `rest`.
std::optional<std::string_view> TakeLine(std::string_view& rest) {
    // A line must end in a newline: without one the result is nullopt and `rest` stays as it was.
    // The returned view points into the caller's bytes.
    const std::size_t newline = rest.find('\n');
    if (newline == std::string_view::npos) return std::nullopt;
    std::string_view line = rest.substr(0, newline);
    rest.remove_prefix(newline + 1);
    return line;
}

std::string RemoveJournal(const std::filesystem::path& journal) {
    if (::unlink(journal.c_str()) != 0 && errno != ENOENT)
        return "cannot remove " + journal.string() + ": " + std::strerror(errno);
    // The removal need not reach the disk at once: a journal that comes back only writes the same
    // contents again.
    return {};
}

}  // namespace

// The byte count before each file's contents lets them hold newlines or anything else without
// escaping. A file "a" holding "hi" becomes "a\n2\nhi", and the next name follows directly. The
// folder is dropped here, so the reader has to supply it.
std::string FormatGroupJournal(const std::vector<GroupFile>& files) {
    std::string body;
    for (const GroupFile& file : files) {
        body += file.path.filename().string();
        body += '\n';
        body += std::to_string(file.bytes.size());
        body += '\n';
        body += file.bytes;
    }
    return std::string(kHeaderPrefix) + Hex8(Crc32(body)) + "\n" + body;
}

std::optional<std::vector<GroupFile>> ParseGroupJournal(std::string_view bytes) {
    std::string_view rest = bytes;
    const std::optional<std::string_view> header = TakeLine(rest);
    if (!header || !header->starts_with(kHeaderPrefix) || header->size() != kHeaderPrefix.size() + 8) return std::nullopt;
    // After the header is taken off, `rest` is exactly the body the checksum was made from. It is
    // checked before any name or size in it is used.
    if (Hex8(Crc32(rest)) != header->substr(kHeaderPrefix.size())) return std::nullopt;
    std::vector<GroupFile> files;
    while (!rest.empty()) {
        const std::optional<std::string_view> name = TakeLine(rest);
        // A missing name also leaves `size` empty, so the one test below covers both lines.
        const std::optional<std::string_view> size = name ? TakeLine(rest) : std::nullopt;
        if (!size || !IsBareName(*name) || size->empty()) return std::nullopt;
        std::size_t count = 0;
        const auto [end, error] = std::from_chars(size->data(), size->data() + size->size(), count);
        // The number must fill its whole line: "12x" stops at the x and is refused, as is a count
        // too big for size_t. A count beyond the remaining bytes must be refused here, because
        // substr would quietly shorten the contents and remove_prefix may not go past the end.
        if (error != std::errc{} || end != size->data() + size->size() || count > rest.size()) return std::nullopt;
        files.push_back({std::filesystem::path(std::string(*name)), std::string(rest.substr(0, count))});
        rest.remove_prefix(count);
    }
    return files;
}

std::string WriteFilesTogether(const std::vector<GroupFile>& files) {
    if (files.empty()) return {};
    // One file is already replaced atomically on its own, so it needs no journal.
    if (files.size() == 1) return WriteFileAtomically(files.front().path, files.front().bytes);
    const std::filesystem::path folder = files.front().path.parent_path();
    // Every path is checked before anything is written, since the journal keeps only bare names
    // and can restore them to just one folder.
    for (const GroupFile& file : files)
        if (file.path.parent_path() != folder || !IsBareName(file.path.filename().string()))
            return "the files of one group must lie in one folder (" + file.path.string() + ")";
    const std::filesystem::path journal = folder / kGroupJournalName;
    // No file of the group is touched until the journal has been written successfully, so a crash
    // between two replacements can be completed from it.
    if (std::string error = WriteFileAtomically(journal, FormatGroupJournal(files)); !error.empty()) return error;
    for (const GroupFile& file : files)
        if (std::string error = WriteFileAtomically(file.path, file.bytes); !error.empty()) return error;
    // Removed only after the last replacement succeeded; an earlier return above leaves it for
    // FinishFileGroup.
    return RemoveJournal(journal);
}

FinishedGroup FinishFileGroup(const std::filesystem::path& folder) {
    FinishedGroup result;
    const std::filesystem::path journal = folder / kGroupJournalName;
    const FileReadResult read = ReadWholeFile(journal, kMaxJournalBytes);
    if (read.missing) return result;
    if (!read.bytes) {
        result.error = "cannot read the unfinished save " + journal.string() + ": " + read.error;
        return result;
    }
    const std::optional<std::vector<GroupFile>> files = ParseGroupJournal(*read.bytes);
    if (!files) {
        // Written whole and renamed into place, a journal of ours is never torn: this one is not ours.
        const KeptAside kept = KeepAside(journal);
        result.error = "the unfinished save " + journal.string() + " is damaged; " +
                       (kept.error.empty() ? "kept as " + kept.aside.string() : kept.error);
        return result;
    }
    for (const GroupFile& file : *files) {
        // Each entry is written whole, so running this again after another interruption gives the
        // same result. If the third of three files fails, filesWritten is 2 and the journal stays.
        if (std::string error = WriteFileAtomically(folder / file.path, file.bytes); !error.empty()) {
            result.error = "cannot finish the unfinished save " + journal.string() + ": " + error;
            return result;
        }
        ++result.filesWritten;
    }
    // An error here can come with a full filesWritten: the files are in place and only the journal
    // could not be removed.
    result.error = RemoveJournal(journal);
    return result;
}

std::optional<std::string> PendingGroupContents(const std::filesystem::path& file) {
    const FileReadResult read = ReadWholeFile(file.parent_path() / kGroupJournalName, kMaxJournalBytes);
    if (!read.bytes) return std::nullopt;
    std::optional<std::vector<GroupFile>> files = ParseGroupJournal(*read.bytes);
    // A damaged journal just counts as naming nothing; moving it aside is left to FinishFileGroup.
    if (!files) return std::nullopt;
    for (GroupFile& entry : *files)
        if (entry.path == file.filename()) return std::move(entry.bytes);
    return std::nullopt;
}

FileReadResult ReadAsFinished(const std::filesystem::path& file, std::size_t maxBytes) {
    // An empty pending file still counts as found, because the test is on the optional and not on
    // its contents.
    if (std::optional<std::string> pending = PendingGroupContents(file); pending && pending->size() <= maxBytes) {
        FileReadResult result;
        result.bytes = std::move(*pending);
        return result;
    }
    return ReadWholeFile(file, maxBytes);
}

}  // namespace pw
