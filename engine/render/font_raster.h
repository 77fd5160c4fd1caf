// Lays out and rasterizes text with one TrueType font (stb_truetype), into a white RGBA image
// whose alpha is the glyph coverage: the same on the desktop and in the browser, so labels look
// alike on both. Given colour runs (a label's colour mark-up), the glyphs of a run are drawn in
// its colour instead of white. Lines break at '\n' and, given a wrap width, between words; each line is aligned
// within the widest one. An outline of N pixels is the coverage grown by a disc of radius N (the
// image is 2N pixels larger each way, so drawn centred under the plain text it rims it).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text.h"

namespace pw {

struct TextImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows from the top, 4 bytes a pixel
};

class FontRaster {
public:
    // Reads the font file; on failure returns null and sets `error`.
    static std::unique_ptr<FontRaster> Load(const std::string& path, std::string& error);
    ~FontRaster();
    FontRaster(const FontRaster&) = delete;
    FontRaster& operator=(const FontRaster&) = delete;

    // `pixelSize` is the em size in pixels. An empty text gives an empty image.
    // `colours` are byte ranges of `utf8`.
    TextImage Render(std::string_view utf8, int pixelSize, int wrapWidth = 0, TextAlignH align = TextAlignH::Left,
                     int outline = 0, const std::vector<TextColourRun>* colours = nullptr) const;

    // The advance of one line of text at `pixelSize`, in pixels (kerning included).
    float LineWidth(std::u32string_view line, float scale) const;

private:
    FontRaster() = default;
    struct Info;
    std::vector<unsigned char> bytes_;
    std::unique_ptr<Info> info_;
};

// UTF-8 to code points; a malformed byte becomes U+FFFD. With `byteOffsets`, the offset in
// `text` of each code point's first byte is appended there.
std::u32string DecodeUtf8(std::string_view text, std::vector<size_t>* byteOffsets = nullptr);

// Breaks `text` into lines: at '\n', and between words where a line would pass `wrapWidth`
// (0: never). A word wider than the wrap width keeps a line of its own. `width` measures a run.
std::vector<std::u32string> BreakLines(const std::u32string& text, float wrapWidth,
                                       float (*width)(const void* context, std::u32string_view run), const void* context);
// The same lines as ranges of `text` (every line is one stretch of it).
struct LineSpan {
    size_t first = 0;
    size_t count = 0;
};
std::vector<LineSpan> BreakLineSpans(const std::u32string& text, float wrapWidth,
                                     float (*width)(const void* context, std::u32string_view run), const void* context);

}  // namespace pw
