// See web_storage.h. Each durable file goes into the page's synchronous journal at once, then the
// folder is copied in the background (IndexedDB is asynchronous); writes while a copy runs are
// taken by one more copy after it (Module.pwStorage in web_pre.js).
#include "app/web/web_storage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

#include "engine/platform/data_directory.h"
#include "engine/platform/durable_write.h"
#include "engine/platform/save_status.h"

EM_JS(void, pw_storage_saved, (const char* path), { Module.pwStorage.saved(UTF8ToString(path)); });
// How often the copy's outcome changed: cheap to ask every frame.
EM_JS(int, pw_storage_trouble_changes, (), { return Module.pwStorage.troubleChanges; });
// Why the latest copy failed, or "" (allocated; the caller frees it).
EM_JS(char*, pw_storage_trouble, (), {
    var why = Module.pwStorage.trouble;
    var n = lengthBytesUTF8(why) + 1;
    var p = _malloc(n);
    stringToUTF8(why, p, n);
    return p;
});

namespace pw {

void StartWebStorage() {
    SetDataDirectory(kWebDataFolder);
    SetDurableWriteListener([](const std::filesystem::path& file) { pw_storage_saved(file.string().c_str()); });
}

void ReadWebStorageTrouble() {
    static int seen = 0;
    const int changes = pw_storage_trouble_changes();
    if (changes == seen) return;
    seen = changes;
    char* why = pw_storage_trouble();
    SetStorageCopyTrouble(why ? why : "");
    std::free(why);
}

}  // namespace pw
