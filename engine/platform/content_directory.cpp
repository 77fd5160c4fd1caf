// See content_directory.h.
#include "engine/platform/content_directory.h"

#include <system_error>

#include "engine/platform/folder_override.h"

namespace pw {

namespace {

FolderOverride g_override;

}  // namespace

std::filesystem::path ProgramDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}

std::filesystem::path ContentDirectory() {
    if (auto chosen = g_override.Get()) return *chosen;
    return (ProgramDirectory() / ".." / "share" / "popworks").lexically_normal();
}

void SetContentDirectory(const std::filesystem::path& path) { g_override.Set(path); }

void ResetContentDirectory() { g_override.Reset(); }

std::filesystem::path TuningDataDirectory() { return ContentDirectory() / "data"; }

std::string CheckTuningDataDirectory(const std::filesystem::path& folder) {
    std::error_code ec;
    int tuningFiles = 0;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json") ++tuningFiles;
    }
    if (ec) return "the tuning data folder " + folder.string() + " cannot be read: " + ec.message();
    if (tuningFiles == 0) return "the tuning data folder " + folder.string() + " holds no tuning files (*.json)";
    return {};
}

}  // namespace pw
