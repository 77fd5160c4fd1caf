// The browser build's saved progress: the data folder is an IndexedDB-backed folder of
// Emscripten's file system (mounted and filled from the page's storage by web_pre.js before the
// game starts). Every file the game makes durable is journaled in the page's localStorage before
// the write returns, then the folder is copied back to IndexedDB; a load replays what the journal
// holds, so a tab closed before its copy finished loses nothing.
#pragma once

namespace pw {

// The data folder in the browser's file system.
inline constexpr const char* kWebDataFolder = "/persist";

// Uses the persistent folder as the data directory and copies it to the page's storage after
// every durable write (save files and stored settings).
void StartWebStorage();

// Takes the outcome of the page's latest copy into the game's save status (SaveTrouble): a copy
// that failed is a save that failed. Called once per animation frame.
void ReadWebStorageTrouble();

}  // namespace pw
