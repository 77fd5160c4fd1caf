// See text_cache.h.
#include "engine/render/text_cache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/platform/log.h"
#include "engine/render/gl.h"

namespace pw {

namespace {
// Counted in frames, not seconds. An entry last used at frame 100 survives while the counter is at
// most 280 and goes when EndFrame moves it to 281.
constexpr int64_t kKeepFrames = 180;

// The first candidate that is a regular file wins, so a PW_FONT that names no such file falls
// through to the later paths. Empty when none exists.
std::string FindFont() {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    if (const char* env = std::getenv("PW_FONT"); env && *env) candidates.emplace_back(env);
    std::error_code ec;
    // The error_code overloads report failure without throwing; where the link cannot be read, the
    // path beside the executable is left out.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) candidates.push_back(exe.parent_path() / "fonts" / "DejaVuSans-Bold.ttf");
#ifdef __EMSCRIPTEN__
    candidates.emplace_back("/fonts/DejaVuSans-Bold.ttf");
#endif
    candidates.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    candidates.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    for (const fs::path& p : candidates)
        if (fs::is_regular_file(p, ec)) return p.string();
    return {};
}
}  // namespace

TextCache::TextCache() {
    const std::string path = FindFont();
    if (path.empty()) {
        Log::Error("text: no font found (install fonts-dejavu-core or set PW_FONT); text is not drawn");
        return;
    }
    std::string error;
    font_ = FontRaster::Load(path, error);
    if (!font_) {
        Log::Error("text: cannot load " + path + ": " + error + "; text is not drawn");
        return;
    }
    fontPath_ = path;
}

TextCache::~TextCache() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.tex.texture);
}

const TextTexture& TextCache::Get(const std::string& text, int pixelSize, int wrapWidth, TextAlignH align, int outline,
                                  const std::vector<TextColourRun>* colours) {
    if (text.empty() || !font_ || pixelSize <= 0) return empty_;
    // Both limits apply before the key is built, so sizes 400 and 500 share one entry.
    pixelSize = std::min(pixelSize, 400);
    outline = std::clamp(outline, 0, 63);
    std::string key = text;
    // The separator keeps the text apart from the numbers after it: "a1" at size 2 and "a" at size
    // 12 get different keys.
    key += '\x1f';
    key += std::to_string(pixelSize) + ':' + std::to_string(wrapWidth) + ':' + std::to_string(static_cast<int>(align)) + ':' +
           std::to_string(outline);
    if (colours) {
        for (const TextColourRun& run : *colours) {
            char part[64];
            std::snprintf(part, sizeof part, ":%zu+%zu=%.3f,%.3f,%.3f", run.first, run.count, static_cast<double>(run.color.x),
                          static_cast<double>(run.color.y), static_cast<double>(run.color.z));
            key += part;
        }
    }
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.tex;
    }
    // Inserted before rendering, so a text that yields no pixels is remembered with texture 0 and
    // not rendered on each call. References into an unordered_map survive rehashing, so the
    // returned one holds until EndFrame drops the entry.
    Entry& e = entries_[key];
    e.lastUsed = frame_;
    const TextImage image = font_->Render(text, pixelSize, wrapWidth, align, outline, colours);
    if (image.width <= 0 || image.height <= 0) return e.tex;
    glGenTextures(1, &e.tex.texture);
    glBindTexture(GL_TEXTURE_2D, e.tex.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The image's rows run top to bottom; GL's first row is the bottom one: the quad's texture
    // coordinates flip it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // Only level 0 is uploaded; GL's default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    e.tex.width = image.width;
    e.tex.height = image.height;
    return e.tex;
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            // Entries without pixels hold texture 0, which glDeleteTextures ignores.
            glDeleteTextures(1, &it->second.tex.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pw
