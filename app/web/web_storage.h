// The browser build's saved progress: the data folder is an IndexedDB-backed folder of
// Emscripten's file system (mounted and filled from the page's storage by web_pre.js before the
// game starts), copied back to the page's storage after every file the game makes durable.
#pragma once

namespace pw {

// The data folder in the browser's file system.
inline constexpr const char* kWebDataFolder = "/persist";

// Uses the persistent folder as the data directory and copies it to the page's storage after
// every durable write (save files and stored settings).
void StartWebStorage();

}  // namespace pw
