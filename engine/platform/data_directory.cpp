// The per-user data directory: default from the environment, overridable, created on first use.
#include "engine/platform/data_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/platform/log.h"

namespace pw {

namespace {

std::mutex g_mutex;
std::optional<std::filesystem::path> g_override;
std::filesystem::path g_created;  // the last directory known to exist, to skip the check

std::filesystem::path HomeFromPasswordDatabase() {
    struct passwd entry {};
    struct passwd* result = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &result) == 0 && result && result->pw_dir)
        return result->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path DefaultDataDirectory(const char* xdgDataHome, const char* home) {
    // The XDG base directory rules say relative values are invalid and must be ignored.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::filesystem::path(xdgDataHome) / "popworks";
    std::filesystem::path homeDir = (home && home[0]) ? std::filesystem::path(home) : HomeFromPasswordDatabase();
    if (homeDir.empty()) {
        std::error_code ec;
        homeDir = std::filesystem::current_path(ec);
    }
    return homeDir / ".local" / "share" / "popworks";
}

std::filesystem::path DataDirectory() {
    std::filesystem::path dir;
    {
        std::lock_guard lock(g_mutex);
        dir = g_override ? *g_override : DefaultDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        if (dir == g_created) return dir;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::Error("data directory: cannot create " + dir.string() + ": " + ec.message());
    } else {
        std::lock_guard lock(g_mutex);
        g_created = dir;
    }
    return dir;
}

void SetDataDirectory(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    std::lock_guard lock(g_mutex);
    g_override = ec ? path : absolute;
}

void ResetDataDirectory() {
    std::lock_guard lock(g_mutex);
    g_override.reset();
}

}  // namespace pw
