// Writes what framebuffer 0 shows to a PNG file.
#pragma once

#include <string>

namespace pw {

// True when written; false, with the reason in `error`, when the file cannot be written.
bool WriteScreenshot(const std::string& path, int width, int height, std::string& error);

}  // namespace pw
