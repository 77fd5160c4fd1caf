// See content_directory.h.
#include "engine/platform/content_directory.h"

#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <cstdlib>
#endif

#include "engine/platform/folder_override.h"

namespace pw {

namespace {

// Finds the game's content folder: a folder set as override wins, else the path is worked out from
// where the running program sits. Nothing is cached, so setting or resetting the override shows at
// the next call, and the tuning folder moves with it. The folder check takes its folder as a
// parameter and reads no state here.
FolderOverride g_override;

}  // namespace

#ifdef __EMSCRIPTEN__
// Under Node the program is its script, process.argv[1] (with the host's files mounted as they
// are); a page has no program folder and names its content folder itself. Allocated, or null.
EM_JS(char*, pw_program_script, (), {
    if (typeof process === "undefined" || !process.argv || process.argv.length < 2) return 0;
    var path = require("path").resolve(process.argv[1]);
    var n = lengthBytesUTF8(path) + 1;
    var p = _malloc(n);
    stringToUTF8(path, p, n);
    return p;
});

std::filesystem::path ProgramDirectory() {
    char* script = pw_program_script();
    if (!script) return {};
    const std::filesystem::path path(script);
    // The path made its own copy of the text, so the buffer can go.
    std::free(script);
    return path.parent_path();
}
#else
std::filesystem::path ProgramDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}
#endif

std::filesystem::path ContentDirectory() {
    if (auto chosen = g_override.Get()) return *chosen;
    // Plain text folding, no disk access: /opt/bin gives /opt/share/popworks. An empty program
    // folder gives ../share/popworks, relative to the current directory.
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
    // A failed open or step ends the loop with ec set, so test it before trusting the count.
    if (ec) return "the tuning data folder " + folder.string() + " cannot be read: " + ec.message();
    if (tuningFiles == 0) return "the tuning data folder " + folder.string() + " holds no tuning files (*.json)";
    return {};
}

}  // namespace pw
