// A folder that the command line may set in place of a default (the data folder, the content
// folder): unset, or a path made absolute when it is set, so that a later change of the current
// directory does not move it. Safe to use from any thread.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

namespace pw {

class FolderOverride {
public:
    void Set(const std::filesystem::path& path) {
        std::error_code ec;
        std::filesystem::path absolute = std::filesystem::absolute(path, ec);
        std::lock_guard lock(mutex_);
        path_ = ec ? path : absolute;
    }
    void Reset() {
        std::lock_guard lock(mutex_);
        path_.reset();
    }
    std::optional<std::filesystem::path> Get() const {
        std::lock_guard lock(mutex_);
        return path_;
    }

private:
    mutable std::mutex mutex_;
    std::optional<std::filesystem::path> path_;
};

}  // namespace pw
