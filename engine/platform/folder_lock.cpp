/*
 * Reserves a folder for one process at a time through an exclusive advisory lock on a file inside
 * it. Take opens or creates that file, tries the lock without waiting, and then records its
 * process id there for a refused program to report. The returned object owns the descriptor, and
 * closing it gives the lock up; the file itself stays behind.
 */
#include "engine/platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/log.h"

namespace pw {

// The self check keeps a self-move from closing its own descriptor. Clearing the source stops two
// objects from closing the same one.
FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

FolderLock FolderLock::Take(const std::filesystem::path& dir, const std::string& lockName, const std::string& owner,
                            std::string& why, bool* inUse) {
    FolderLock lock;
    const std::filesystem::path lockPath = dir / lockName;
    // Never inherited by programs we start: a child must not keep its parent's folder locked.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        why = "the folder " + dir.string() + " cannot be written to (" + lockName + ": " + std::strerror(errno) + ")";
        return lock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because the read and close below can change errno.
        const int error = errno;
        char holder[32] = {};
        const ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
        ::close(fd);
        // Only EWOULDBLOCK means another holder, so `inUse` is left alone for other failures.
        if (error != EWOULDBLOCK) {
            why = "the folder " + dir.string() + " cannot be locked: " + std::strerror(error);
            return lock;
        }
        std::string pid = n > 0 ? std::string(holder, static_cast<std::size_t>(n)) : std::string();
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
        if (inUse) *inUse = true;
        why = "the folder " + dir.string() + " is in use by another " + owner + (pid.empty() ? std::string() : " (process " + pid + ")");
        return lock;
    }
    // Who holds it, for the message a second program shows; a failure here only loses that line.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, or "99\n" written over "12345\n" would leave "45\n" behind it.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0)
        Log::Warning("folder lock: cannot note this process in " + lockPath.string() + ": " + std::strerror(errno));
    lock.fd_ = fd;
    return lock;
}

}  // namespace pw
