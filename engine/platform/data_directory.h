// The per-user data directory where stored settings, the device id and saves live.
// Default: $XDG_DATA_HOME/popworks when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/popworks (HOME from the password database when unset). The --data-dir
// option overrides it. The directory is created on first use.
#pragma once

#include <filesystem>
#include <string>

namespace pw {

// The directory in use, created if missing (a failure to create it is logged, not thrown).
std::filesystem::path DataDirectory();

// The directory in use, left as it is (for readers that must change nothing, not even create it).
std::filesystem::path DataDirectoryPath();

// Uses `path` from now on (made absolute against the current directory).
void SetDataDirectory(const std::filesystem::path& path);
// Back to the per-user default.
void ResetDataDirectory();

// Makes DataDirectory() ready for a run that writes to it, and reserves it: creates it, checks that
// it is a folder we can write to, and takes an advisory lock ("popworks.lock", holding our process
// id) for the rest of the process, so that a second program on the same profile cannot overwrite
// this one's progress. Returns an empty string on success (again on later calls), else a message
// that says what is wrong and where.
std::string ClaimDataDirectory();

// The per-user default as it follows from these environment values (null = unset). Pure.
std::filesystem::path DefaultDataDirectory(const char* xdgDataHome, const char* home);

}  // namespace pw
