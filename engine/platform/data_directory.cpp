// The per-user data directory: default from the environment, overridable, created on first use.
#include "engine/platform/data_directory.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/platform/folder_lock.h"
#include "engine/platform/folder_override.h"
#include "engine/platform/log.h"

namespace pw {

namespace {

std::mutex g_mutex;  // guards g_created
FolderOverride g_override;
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

std::filesystem::path DataDirectoryPath() {
    if (auto chosen = g_override.Get()) return *chosen;
    return DefaultDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path DataDirectory() {
    const std::filesystem::path dir = DataDirectoryPath();
    {
        std::lock_guard lock(g_mutex);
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

std::string ClaimDataDirectory() {
    // The lock lives as long as the process: the descriptor is never closed (nor inherited by
    // programs we start), and the kernel drops the lock when the process ends, however it ends.
    static std::mutex claimMutex;
    static std::filesystem::path claimed;
    std::lock_guard lock(claimMutex);
    const std::filesystem::path dir = DataDirectory();
    if (!claimed.empty() && claimed == dir) return {};

    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        return "the data folder " + dir.string() + " is not a folder that can be created or used" +
               (ec ? ": " + ec.message() : "");
    std::string why;
    bool inUse = false;
    FolderLock folderLock = FolderLock::Take(dir, "popworks.lock", "popworks", why, &inUse);
    if (!folderLock.held()) {
        if (inUse) why += "; close it first, or pass --data-dir to use another folder";
        return "the data " + why.substr(std::string("the ").size());  // "the data folder ..."
    }
    folderLock.KeepForever();
    // Temporary files of writes cut short by a kill: no other program writes here while we hold
    // the lock, so any that are left are stale.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::size_t mark = name.rfind(".tmp-");
        if (mark != std::string::npos && name.size() - mark == 11 && it->is_regular_file(ec))
            std::filesystem::remove(it->path(), ec);
    }
    claimed = dir;
    return {};
}

void SetDataDirectory(const std::filesystem::path& path) { g_override.Set(path); }

void ResetDataDirectory() { g_override.Reset(); }

}  // namespace pw
