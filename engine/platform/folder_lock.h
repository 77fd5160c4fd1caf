// An advisory lock on a folder, so that two programs never write one folder's files at once: a
// lock file in the folder holding the owner's process id, locked with flock. The kernel drops the
// lock when the holder ends, however it ends, so a killed program never leaves a folder locked.
#pragma once

#include <filesystem>
#include <string>

namespace pw {

class FolderLock {
public:
    FolderLock() = default;
    FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // Takes the lock `lockName` in the existing folder `dir` without waiting. On failure `held()`
    // is false and `why` says what is wrong; when another process holds it, `*inUse` is set and
    // `why` names the folder as "in use by another `owner`" and, where it noted one, its process id.
    static FolderLock Take(const std::filesystem::path& dir, const std::string& lockName, const std::string& owner,
                           std::string& why, bool* inUse = nullptr);

    bool held() const { return fd_ >= 0; }
    // Keeps the lock for the rest of the process (the descriptor is never closed).
    void KeepForever() { fd_ = -1; }

private:
    int fd_ = -1;
};

}  // namespace pw
