#include "app/collector/event_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pw::collector {

namespace {
std::string Reason(int error) { return std::strerror(error); }
}  // namespace

EventFile::~EventFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool EventFile::Open(const std::filesystem::path& path, std::string* error) {
    const auto fail = [&](std::string why) {
        if (error) *error = path.string() + ": " + std::move(why);
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        return false;
    };
    // Not blocking: a FIFO without a reader fails at once rather than holding the start for ever.
    fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd_ < 0) {
        if (errno == ENXIO) return fail("is a FIFO; the events go to a file");
        return fail("cannot open for appending (" + Reason(errno) + ")");
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return fail("cannot be examined (" + Reason(errno) + ")");
    regular_ = S_ISREG(info.st_mode);
    // A character device (/dev/null, say) takes lines as a file does; anything else is refused.
    if (!regular_ && !S_ISCHR(info.st_mode)) return fail("is not a regular file; the events go to a file");
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return fail("cannot be set to blocking writes (" + Reason(errno) + ")");
    // Held until this process ends or closes it; another collector's open fails here.
    if (regular_ && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return fail("is in use by another collector");
        return fail("cannot be locked (" + Reason(errno) + ")");
    }
    return true;
}

bool EventFile::Append(std::string_view line, std::string* error) {
    std::string text(line);
    text.push_back('\n');
    const std::lock_guard lock(mutex_);
    if (fd_ < 0) {
        if (error) *error = "no events file open";
        return false;
    }
    // Where the line begins: the file is this process's alone (locked), so nobody appends between.
    off_t start = 0;
    if (regular_) {
        struct stat info {};
        if (::fstat(fd_, &info) != 0) {
            if (error) *error = "cannot be examined (" + Reason(errno) + ")";
            return false;
        }
        start = info.st_size;
    }
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + written, text.size() - written);
        if (n > 0) {
            written += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        const int why = n < 0 ? errno : ENOSPC;
        if (written > 0 && regular_ && ::ftruncate(fd_, start) != 0) {
            if (error) *error = "write failed (" + Reason(why) + ") and the part written could not be cut back";
            return false;
        }
        if (error) *error = "write failed (" + Reason(why) + ")";
        return false;
    }
    return true;
}

}  // namespace pw::collector
