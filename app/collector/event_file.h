// The collector's record of accepted events: a file of one body a line, appended to by this
// process alone. Opening refuses what would corrupt or hang it: a regular file another
// collector holds (two writers interleave their lines), a FIFO or socket (opening one for
// writing waits for a reader for ever), a folder. A line goes in whole or not at all: a write
// that fails part-way (a full disk, a file-size limit) is cut back to where the line began, so
// a failure is reported and never leaves half a line for a reader to choke on.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace pw::collector {

class EventFile {
public:
    EventFile() = default;
    ~EventFile();
    EventFile(const EventFile&) = delete;
    EventFile& operator=(const EventFile&) = delete;

    // Opens (creating) `path` for appending and takes it for this process; false with the reason.
    bool Open(const std::filesystem::path& path, std::string* error);
    bool isOpen() const { return fd_ >= 0; }

    // Appends `line` and a line break in one piece; false with the reason when it is not stored.
    // Safe from any thread.
    bool Append(std::string_view line, std::string* error);

private:
    std::mutex mutex_;
    int fd_ = -1;
    bool regular_ = false;
};

}  // namespace pw::collector
