// Several files of one folder replaced together, so that a crash at any moment leaves either all
// of them old or all of them new: the player's money and what it bought are never found apart.
//
// How: the new contents of every file go first into one journal beside them (kGroupJournalName,
// itself replaced atomically), then each file is replaced atomically, then the journal is removed.
// A journal that is still there belongs to a group a crash cut short, and FinishFileGroup (called
// before anything in the folder is read) writes its files again and removes it. Readers that must
// change nothing see a file through the journal with PendingGroupContents.
//
// The journal: "popworks-group 1 crc32=<8 hex digits of the CRC-32 of the body>\n", then the body,
// for each file "<file name>\n<byte count>\n<bytes>". Names are bare file names: a journal names
// nothing outside its own folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

inline constexpr const char* kGroupJournalName = "pending-save.group";

struct GroupFile {
    std::filesystem::path path;  // every file of a group lies in one folder
    std::string bytes;
};

// Replaces every file of the group as described above. Returns an empty string on success, else
// what failed. After a failure past the journal the journal stays, so that the next start (or the
// next successful group) completes what this one began.
std::string WriteFilesTogether(const std::vector<GroupFile>& files);

struct FinishedGroup {
    int filesWritten = 0;  // files the journal held and that were written again
    std::string error;     // what went wrong (the journal is then kept, or kept aside if damaged)
};

// Completes a group a crash cut short in `folder`, if there is one (nothing to do is success).
FinishedGroup FinishFileGroup(const std::filesystem::path& folder);

// The bytes `file` will hold once a pending group in its folder is finished; nullopt when no
// readable journal names it. Changes nothing.
std::optional<std::string> PendingGroupContents(const std::filesystem::path& file);

struct FileReadResult;
// ReadWholeFile, as the file will be once a pending group in its folder is finished: what the
// game's own stores read, so that a group left unfinished (say, by a full disk) still reads whole.
FileReadResult ReadAsFinished(const std::filesystem::path& file, std::size_t maxBytes);

// The journal's bytes for these files, and back (pure; also the fuzzing entry point). Parse gives
// nullopt for anything a complete journal of ours cannot be.
std::string FormatGroupJournal(const std::vector<GroupFile>& files);
std::optional<std::vector<GroupFile>> ParseGroupJournal(std::string_view bytes);

}  // namespace pw
