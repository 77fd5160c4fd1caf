// See screenshot.h. Debian's stb package holds the compiled implementation: include the header
// only, never with STB_IMAGE_WRITE_IMPLEMENTATION.
#include "engine/render/screenshot.h"

#include <stb_image_write.h>

#include "engine/render/renderer.h"

namespace pw {

bool WriteScreenshot(const std::string& path, int width, int height, std::string& error) {
    const std::vector<uint8_t> pixels = Renderer::ReadPixels(width, height);
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace pw
