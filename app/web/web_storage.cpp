// See web_storage.h. Each durable file goes into the page's synchronous journal at once, then the
// folder is copied in the background (IndexedDB is asynchronous); writes while a copy runs are
// taken by one more copy after it (Module.pwStorage in web_pre.js).
#include "app/web/web_storage.h"

#include <emscripten/emscripten.h>

#include "engine/platform/data_directory.h"
#include "engine/platform/durable_write.h"

EM_JS(void, pw_storage_saved, (const char* path), { Module.pwStorage.saved(UTF8ToString(path)); });

namespace pw {

void StartWebStorage() {
    SetDataDirectory(kWebDataFolder);
    SetDurableWriteListener([](const std::filesystem::path& file) { pw_storage_saved(file.string().c_str()); });
}

}  // namespace pw
