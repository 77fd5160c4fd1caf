// Durable file helpers: the write-temp / fsync / rename / fsync-directory sequence lives here once.
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "engine/platform/durable_write.h"

namespace pw {

namespace {

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr auto kCrcTable = MakeCrcTable();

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

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = kCrcTable[(c ^ b) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

FileReadResult ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileReadResult result;
    Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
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
            result.error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
            return result;
        }
    }
    result.bytes = std::move(bytes);
    return result;
}

std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    std::filesystem::path temp = target;
    temp += ".tmp";
    {
        Fd file{::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
        if (file.fd < 0) return Errno("cannot create", temp);
        std::size_t written = 0;
        while (written < bytes.size()) {
            ssize_t n = ::write(file.fd, bytes.data() + written, bytes.size() - written);
            if (n < 0) {
                if (errno == EINTR) continue;
                std::string error = Errno("cannot write", temp);
                ::unlink(temp.c_str());
                return error;
            }
            written += static_cast<std::size_t>(n);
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

}  // namespace pw
