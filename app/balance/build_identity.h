// What a balancing plan records of the program and content that run it, so that reports made by
// another build or with other tuning data are never mixed into one page: the program's version,
// its build (the linker's build id, else a digest of the executable) and a digest of the tuning
// data files. All three are lower-case hex or plain text, stable for one build and one content.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pw {

// SHA-256 of `bytes` as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view bytes);

// The path of the running executable; empty, with the reason in `why`, when the system cannot say.
std::filesystem::path ThisProgramPath(std::string& why);

// The running executable's build id (hex); a digest of its file where the linker left none.
// Empty, with the reason in `why`, when neither can be read.
std::string ThisBuildId(std::string& why);

// A digest over the names and bytes of every regular file under `folder`, in name order.
// Empty, with the reason in `why`, when a file cannot be read.
std::string FolderDigest(const std::filesystem::path& folder, std::string& why);

// The digest of what a player's run reads from the content folder: the tuning data and the
// players' profiles. Empty, with the reason in `why`, when they cannot be read.
std::string ContentDigest(std::string& why);

}  // namespace pw
