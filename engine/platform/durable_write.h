// News of each file the game has just made durable (a save file or the stored settings, written
// and renamed into place). The browser build listens, to copy the data folder into the page's
// persistent storage right after the game saves; on the desktop nobody needs to. Main thread only.
#pragma once

#include <filesystem>
#include <functional>

namespace pw {

using DurableWriteListener = std::function<void(const std::filesystem::path& file)>;

// Replaces the listener (an empty one: nobody listens).
void SetDurableWriteListener(DurableWriteListener listener);
// Called by the file routines once `file` is complete on disk.
void NotifyDurableWrite(const std::filesystem::path& file);

}  // namespace pw
