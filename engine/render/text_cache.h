// Text drawn with the font rasterizer (font_raster.h) into textures, white (or the colours of its
// mark-up) on transparent (the quad's colour tints it),
// cached by text, pixel size, wrap width and alignment. An entry unused for a few seconds of
// frames is dropped, so labels that change every frame (counters) do not pile up textures.
//
// The font is DejaVu Sans Bold: PW_FONT names another file; otherwise it is looked for beside the
// executable (fonts/), in the browser build's bundled files (/fonts/) and at the path Debian's
// fonts-dejavu-core installs it to.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/font_raster.h"
#include "engine/ui/text.h"

namespace pw {

struct TextTexture {
    unsigned texture = 0;
    int width = 0;   // pixels
    int height = 0;
};

class TextCache {
public:
    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool fontLoaded() const { return !fontPath_.empty(); }
    const std::string& fontPath() const { return fontPath_; }

    // The texture of `text` at `pixelSize`, broken into lines no wider than wrapWidth (0: only at
    // line breaks). With `outline` > 0 the glyphs are drawn as outlines that many pixels thick
    // (the texture is 2 x outline pixels larger each way: drawn centred under the plain text it
    // rims it). `colours` (byte ranges of `text`) draw their glyphs in their colours, the rest
    // white. An empty text, or no font, gives a texture of 0.
    const TextTexture& Get(const std::string& text, int pixelSize, int wrapWidth = 0, TextAlignH align = TextAlignH::Left,
                           int outline = 0, const std::vector<TextColourRun>* colours = nullptr);

    // Called once per frame: drops entries that were not asked for recently.
    void EndFrame();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        TextTexture tex;
        int64_t lastUsed = 0;
    };
    std::string fontPath_;
    std::unique_ptr<FontRaster> font_;
    std::unordered_map<std::string, Entry> entries_;
    int64_t frame_ = 0;
    TextTexture empty_;
};

}  // namespace pw
