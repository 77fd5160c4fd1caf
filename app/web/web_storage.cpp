// See web_storage.h. The copy runs in the background (IndexedDB is asynchronous); writes while one
// runs are taken by one more copy after it (Module.pwStorage in web_pre.js).
#include "app/web/web_storage.h"

#include <emscripten/emscripten.h>

#include "engine/platform/data_directory.h"
#include "engine/platform/durable_write.h"

EM_JS(void, pw_storage_request_copy, (), { Module.pwStorage.request(); });

namespace pw {

void StartWebStorage() {
    SetDataDirectory(kWebDataFolder);
    SetDurableWriteListener([](const std::filesystem::path&) { pw_storage_request_copy(); });
}

}  // namespace pw
