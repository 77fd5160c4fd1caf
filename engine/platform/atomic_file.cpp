// Durable file helpers: the write-temp / fsync / rename / fsync-directory sequence lives here once.
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <zlib.h>

#include "engine/platform/durable_write.h"

namespace pw {

namespace {

std::string Errno(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Closes on scope exit unless released.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// Writes every byte, going on after interruptions; false with errno set on a failure.
bool WriteAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
    // zlib's, which the program links anyway; crc32_z takes any length in one call.
    const uLong crc = crc32_z(crc32_z(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
    return static_cast<std::uint32_t>(crc);
}

FileReadResult ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileReadResult result;
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer for ever.
    Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) {
        if (errno == ENOENT) result.missing = true;
        else result.error = Errno("cannot open", path);
        return result;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        result.error = Errno("cannot stat", path);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = path.string() + " is not a regular file";
        return result;
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        result.tooLarge = true;
        result.error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    std::string bytes;
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = Errno("cannot read", path);
            return result;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > maxBytes) {
            result.tooLarge = true;
            result.error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
            return result;
        }
    }
    result.bytes = std::move(bytes);
    return result;
}

std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    FileStamp stamp;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::uint64_t>(info.st_size);
    stamp.changedNs = static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec;
    return stamp;
}

std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    // The rename would replace whatever the name points at: a device node, a FIFO, a folder.
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
        return target.string() + " exists and is not a regular file; not replaced";
    // A unique name, so that two writers of one target never write into each other's temporary.
    std::string pattern = target.string() + ".tmp-XXXXXX";
    {
        Fd file{::mkostemp(pattern.data(), O_CLOEXEC)};
        const std::filesystem::path temp = pattern;
        if (file.fd < 0) return Errno("cannot create", temp);
        // mkostemp makes the file private to its owner; saves are ordinary files.
        if (::fchmod(file.fd, 0644) != 0) {
            std::string error = Errno("cannot set the mode of", temp);
            ::unlink(temp.c_str());
            return error;
        }
        if (!WriteAll(file.fd, bytes)) {
            std::string error = Errno("cannot write", temp);
            ::unlink(temp.c_str());
            return error;
        }
        if (::fsync(file.fd) != 0) {
            std::string error = Errno("cannot fsync", temp);
            ::unlink(temp.c_str());
            return error;
        }
        int fd = file.fd;
        file.fd = -1;
        if (::close(fd) != 0) {
            std::string error = Errno("cannot close", temp);
            ::unlink(temp.c_str());
            return error;
        }
    }
    const std::filesystem::path temp = pattern;
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        std::string error = Errno("cannot rename into", target);
        ::unlink(temp.c_str());
        return error;
    }
    // The rename is durable only once the directory entry is on disk.
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd < 0) return Errno("cannot open folder", folder);
    if (::fsync(dir.fd) != 0 && errno != EINVAL) return Errno("cannot fsync folder", folder);
    NotifyDurableWrite(target);
    return {};
}

KeptAside KeepAside(const std::filesystem::path& path) {
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path aside = path;
        aside += ".damaged-" + std::to_string(n);
        struct stat info {};
        if (::lstat(aside.c_str(), &info) == 0 || errno != ENOENT) continue;  // taken (or unknown)
        std::error_code ec;
        std::filesystem::rename(path, aside, ec);
        if (ec) return {{}, "cannot keep " + path.string() + " aside as " + aside.string() + ": " + ec.message()};
        return {aside, {}};
    }
    return {{}, "too many damaged copies of " + path.string() + "; left in place"};
}

std::string AppendToFile(const std::filesystem::path& path, std::string_view bytes) {
    // Non-blocking, so that a FIFO in the file's place never holds the caller at the open.
    Fd file{::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644)};
    if (file.fd < 0) return Errno("cannot open", path);
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return Errno("cannot stat", path);
    if (!S_ISREG(info.st_mode)) return path.string() + " is not a regular file; nothing appended";
    if (!WriteAll(file.fd, bytes)) return Errno("cannot append to", path);
    return {};
}

}  // namespace pw
