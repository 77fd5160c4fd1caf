// The per-user data directory where stored settings, the device id and saves live.
// Default: $XDG_DATA_HOME/popworks when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/popworks (HOME from the password database when unset). The --data-dir
// option overrides it. The directory is created on first use.
#pragma once

#include <filesystem>

namespace pw {

// The directory in use, created if missing (a failure to create it is logged, not thrown).
std::filesystem::path DataDirectory();

// Uses `path` from now on (made absolute against the current directory).
void SetDataDirectory(const std::filesystem::path& path);
// Back to the per-user default.
void ResetDataDirectory();

// The per-user default as it follows from these environment values (null = unset). Pure.
std::filesystem::path DefaultDataDirectory(const char* xdgDataHome, const char* home);

}  // namespace pw
