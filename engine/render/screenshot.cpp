// See screenshot.h. Debian's stb package holds the compiled implementation: include the header
// only, never with STB_IMAGE_WRITE_IMPLEMENTATION.
#include "engine/render/screenshot.h"

#include <stb_image_write.h>

#include "engine/platform/atomic_file.h"
#include "engine/render/renderer.h"

namespace pw {

bool WriteScreenshot(const std::string& path, int width, int height, std::string& error) {
    const std::vector<uint8_t> pixels = Renderer::ReadPixels(width, height);
    // Encoded in memory and written by the checked atomic writer: stb's own file writer reports
    // neither a failed write nor a failed close, so a full disk would pass for success.
    std::string png;
    auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, pixels.data(), width * 4)) {
        error = "cannot encode the picture for " + path;
        return false;
    }
    if (std::string why = WriteFileAtomically(path, png); !why.empty()) {
        error = "cannot write " + path + ": " + why;
        return false;
    }
    return true;
}

}  // namespace pw
