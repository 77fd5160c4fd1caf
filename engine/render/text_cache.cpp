// See text_cache.h.
#include "engine/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/platform/log.h"
#include "engine/render/gl.h"

namespace pw {

namespace {
constexpr int64_t kKeepFrames = 180;

std::string FindFont() {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    if (const char* env = std::getenv("PW_FONT"); env && *env) candidates.emplace_back(env);
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) candidates.push_back(exe.parent_path() / "fonts" / "DejaVuSans-Bold.ttf");
    candidates.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    candidates.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    for (const fs::path& p : candidates)
        if (fs::is_regular_file(p, ec)) return p.string();
    return {};
}
}  // namespace

TextCache::TextCache() {
    if (TTF_Init() != 0) {
        Log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
        return;
    }
    fontPath_ = FindFont();
    if (fontPath_.empty()) Log::Error("text: no font found (install fonts-dejavu-core or set PW_FONT); text is not drawn");
}

TextCache::~TextCache() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.tex.texture);
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font* TextCache::Font(int pixelSize, int outline) {
    const int key = pixelSize * 64 + outline;
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!f) Log::Error("text: cannot open " + fontPath_ + ": " + TTF_GetError());
    if (f && outline > 0) TTF_SetFontOutline(f, outline);
    fonts_[key] = f;
    return f;
}

const TextTexture& TextCache::Get(const std::string& text, int pixelSize, int wrapWidth, TextAlignH align, int outline) {
    if (text.empty() || fontPath_.empty() || pixelSize <= 0) return empty_;
    pixelSize = std::min(pixelSize, 400);
    outline = std::clamp(outline, 0, 63);
    std::string key = text;
    key += '\x1f';
    key += std::to_string(pixelSize) + ':' + std::to_string(wrapWidth) + ':' + std::to_string(static_cast<int>(align)) + ':' +
           std::to_string(outline);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.tex;
    }
    Entry& e = entries_[key];
    e.lastUsed = frame_;
    TTF_Font* font = Font(pixelSize, outline);
    if (!font) return e.tex;
    TTF_SetFontWrappedAlign(font, align == TextAlignH::Center ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == TextAlignH::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_LEFT);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)));
    if (!rendered) return e.tex;
    // Byte order R G B A in memory, as GL_RGBA / GL_UNSIGNED_BYTE reads it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return e.tex;
    glGenTextures(1, &e.tex.texture);
    glBindTexture(GL_TEXTURE_2D, e.tex.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    // SDL rows run top to bottom; GL's first row is the bottom one: flip by the texture coordinates.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    e.tex.width = rgba->w;
    e.tex.height = rgba->h;
    SDL_FreeSurface(rgba);
    return e.tex;
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &it->second.tex.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pw
