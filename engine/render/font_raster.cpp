// See font_raster.h. Debian's stb package holds the compiled stb_truetype (the browser build
// compiles the same header once for itself): include the header only, never the implementation.
#include "engine/render/font_raster.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/atomic_file.h"

namespace pw {

// Completes the nested type here, the one place that needs stb's font structure.
struct FontRaster::Info {
    stbtt_fontinfo font{};
};

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Only these two allow a line break. A no-break space counts as part of a word, and newlines are
// handled apart in BreakLineSpans.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Fits LineWidth to the plain function pointer BreakLineSpans takes. `context` must point to a
// pair of font and scale that outlives the call.
float MeasureRun(const void* context, std::u32string_view run) {
    const auto* args = static_cast<const std::pair<const FontRaster*, float>*>(context);
    return args->first->LineWidth(run, args->second);
}

// Grows coverage by a disc of `radius` pixels: the outline SDL-style renderers stroke around glyphs.
std::vector<uint8_t> Dilate(const std::vector<uint8_t>& in, int w, int h, int radius) {
    std::vector<uint8_t> out(in.size(), 0);
    std::vector<std::pair<int, int>> disc;
    // The extra `radius` in the limit fills out small discs: radius 1 allows a squared distance of
    // 2 and takes the whole 3 x 3 block, radius 2 allows 6 and leaves out only the four corners of
    // its 5 x 5 block.
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius + radius) disc.emplace_back(dx, dy);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Reads from `in` and writes to `out`: growing in place would spread pixels that had
            // just been added. Taking the maximum, not the sum, keeps the soft edge of the glyph
            // on the rim.
            const uint8_t v = in[static_cast<size_t>(y) * w + x];
            if (!v) continue;
            for (auto [dx, dy] : disc) {
                const int px = x + dx, py = y + dy;
                if (px < 0 || py < 0 || px >= w || py >= h) continue;
                uint8_t& o = out[static_cast<size_t>(py) * w + px];
                o = std::max(o, v);
            }
        }
    return out;
}
}  // namespace

// Gives one code point per well-formed sequence and one U+FFFD per byte that starts none, so bad
// input never stops the decoding. `byteOffsets` gets one entry per code point, the byte where it
// began: a one-byte, a two-byte and a three-byte character give 0, 1 and 3. Entries are appended,
// so pass an empty vector.
std::u32string DecodeUtf8(std::string_view s, std::vector<size_t>* byteOffsets) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        if (byteOffsets) byteOffsets->push_back(i);
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many continuation bytes follow: 0xC3 shifted right by
        // 5 is 6, so one.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // A stray continuation byte, an unknown lead byte or a sequence cut off by the end.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload, then each continuation byte adds six bits: 0xC3 0xA9
        // gives 3, then 3 * 64 + 0x29 = 0xE9.
        char32_t code = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            code = (code << 6) | (c & 0x3F);
        }
        // Only the lead byte is dropped, so the byte that broke the sequence is decoded afresh:
        // 0xC3 0x41 gives U+FFFD and then A.
        if (!ok) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Breaks greedily at spaces and at every newline. Spans index into `text`, which lets Render find
// the colour of each code point again. There is at least one span, even for empty text, and a
// closing newline adds an empty last line. A `wrapWidth` of 0 or less breaks at newlines only.
std::vector<LineSpan> BreakLineSpans(const std::u32string& text, float wrapWidth,
                                     float (*width)(const void*, std::u32string_view), const void* context) {
    std::vector<LineSpan> lines;
    size_t start = 0;
    while (true) {
        const size_t end = std::min(text.find(U'\n', start), text.size());
        size_t lineStart = start;
        size_t i = start;
        while (i < end) {
            // Each step takes the spaces before a word together with the word, so the spaces count
            // towards the width only if the word stays on the line.
            size_t wordEnd = i;
            while (wordEnd < end && IsSpace(text[wordEnd])) ++wordEnd;
            while (wordEnd < end && !IsSpace(text[wordEnd])) ++wordEnd;
            // With 10 pixels per character and a limit of 50, "ab cd ef" keeps "ab cd" (exactly
            // 50) and breaks before "ef", giving spans {0, 5} and {6, 2}. The test on `i` lets the
            // first word of a line stay even when it is too wide by itself; without it an empty
            // line would come before such a word.
            if (wrapWidth > 0.0f && i > lineStart &&
                width(context, std::u32string_view(text.data() + lineStart, wordEnd - lineStart)) > wrapWidth) {
                lines.push_back({lineStart, i - lineStart});
                // The spaces where the line broke are not carried to the next one.
                lineStart = i;
                while (lineStart < wordEnd && IsSpace(text[lineStart])) ++lineStart;
            }
            i = wordEnd;
        }
        // The rest of the paragraph, which may be empty; that is how blank lines keep their
        // height.
        lines.push_back({lineStart, end - lineStart});
        if (end >= text.size()) break;
        start = end + 1;
    }
    return lines;
}

std::vector<std::u32string> BreakLines(const std::u32string& text, float wrapWidth,
                                       float (*width)(const void*, std::u32string_view), const void* context) {
    std::vector<std::u32string> lines;
    for (const LineSpan& span : BreakLineSpans(text, wrapWidth, width, context)) lines.push_back(text.substr(span.first, span.count));
    return lines;
}

// Returns null and sets `error` on failure; on success `error` is left as it was.
std::unique_ptr<FontRaster> FontRaster::Load(const std::string& path, std::string& error) {
    FileReadResult file = ReadWholeFile(path, 64u << 20);
    if (!file.bytes) {
        error = file.missing ? "no such file" : file.error;
        return nullptr;
    }
    std::unique_ptr<FontRaster> f(new FontRaster());
    // stb keeps a pointer into these bytes instead of copying them, so they must stay in place and
    // unchanged for as long as the font is used.
    f->bytes_.assign(file.bytes->begin(), file.bytes->end());
    f->info_ = std::make_unique<Info>();
    // Index 0 is the only font of a plain file or the first of a collection; a negative offset
    // means the data is no font stb knows.
    const int offset = stbtt_GetFontOffsetForIndex(f->bytes_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->info_->font, f->bytes_.data(), offset)) {
        error = "not a TrueType font";
        return nullptr;
    }
    return f;
}

// Defaulted here, where Info is complete, because destroying the pointer to it needs the full
// type.
FontRaster::~FontRaster() = default;

// Adds advances and kerning without rounding, exactly as the pen moves in Render, so that the
// measured width matches the drawn one. Kerning needs a right-hand neighbour, so the last code
// point adds only its advance.
float FontRaster::LineWidth(std::u32string_view line, float scale) const {
    float x = 0.0f;
    for (size_t i = 0; i < line.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info_->font, static_cast<int>(line[i]), &advance, &bearing);
        x += static_cast<float>(advance) * scale;
        if (i + 1 < line.size())
            x += static_cast<float>(stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(line[i]),
                                                                  static_cast<int>(line[i + 1]))) *
                 scale;
    }
    return x;
}

// Measures and breaks the text first, then sizes the image, then draws. The alpha channel holds
// the glyphs' coverage, and the colour is white except where runs set it. The image stays empty
// for empty text, a size of 0 or less, or text without width.
TextImage FontRaster::Render(std::string_view utf8, int pixelSize, int wrapWidth, TextAlignH align, int outline,
                             const std::vector<TextColourRun>* colours) const {
    TextImage image;
    if (utf8.empty() || pixelSize <= 0) return image;
    const stbtt_fontinfo& font = info_->font;
    const float scale = stbtt_ScaleForMappingEmToPixels(&font, static_cast<float>(pixelSize));
    int ascentU = 0, descentU = 0, gapU = 0;
    stbtt_GetFontVMetrics(&font, &ascentU, &descentU, &gapU);
    const float ascent = static_cast<float>(ascentU) * scale;
    // stb gives the descent as a negative number, so subtracting it adds the part below the
    // baseline: 1900 and -500 at a scale of 0.01 make 24 pixels.
    const int lineHeight = static_cast<int>(std::ceil(static_cast<float>(ascentU - descentU) * scale));
    const int lineSkip = static_cast<int>(std::ceil(static_cast<float>(ascentU - descentU + gapU) * scale));

    const bool coloured = colours && !colours->empty() && outline <= 0;  // an outline is one colour, the quad's
    std::vector<size_t> offsets;
    // Colour runs count bytes but glyphs are drawn by code point; the offsets link the two.
    const std::u32string text = DecodeUtf8(utf8, coloured ? &offsets : nullptr);
    // Each code point's colour as 0xRRGGBB; white outside every run.
    std::vector<uint32_t> pointColour;
    if (coloured) {
        pointColour.assign(text.size(), 0xFFFFFFu);
        auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        // `run` only moves forward, so the runs must be sorted by position and must not overlap. A
        // run with first 2 and count 3 covers bytes 2 to 4 and is left behind at byte 5. The run's
        // alpha is not used.
        size_t run = 0;
        for (size_t k = 0; k < text.size(); ++k) {
            while (run < colours->size() && (*colours)[run].first + (*colours)[run].count <= offsets[k]) ++run;
            if (run == colours->size()) break;
            const TextColourRun& r = (*colours)[run];
            if (offsets[k] < r.first) continue;
            pointColour[k] = byte(r.color.x) << 16 | byte(r.color.y) << 8 | byte(r.color.z);
        }
    }

    const std::pair<const FontRaster*, float> measure{this, scale};
    const std::vector<LineSpan> lines = BreakLineSpans(text, static_cast<float>(std::max(0, wrapWidth)), &MeasureRun, &measure);
    auto lineOf = [&](const LineSpan& span) { return std::u32string_view(text.data() + span.first, span.count); };
    std::vector<float> widths;
    float widest = 0.0f;
    for (const LineSpan& span : lines) {
        widths.push_back(LineWidth(lineOf(span), scale));
        widest = std::max(widest, widths.back());
    }
    const int pad = std::max(0, outline);
    // Sized by the widest line, not by the wrap width, with room for the outline on each side.
    // There is always at least one line, so the subtraction below cannot wrap round.
    const int w = static_cast<int>(std::ceil(widest)) + 2 * pad;
    const int h = lineHeight + lineSkip * static_cast<int>(lines.size() - 1) + 2 * pad;
    if (w <= 2 * pad || h <= 0) return image;

    std::vector<uint8_t> coverage(static_cast<size_t>(w) * h, 0);
    std::vector<uint32_t> tint(coloured ? coverage.size() : 0, 0xFFFFFFu);
    std::vector<uint8_t> glyph;
    for (size_t li = 0; li < lines.size(); ++li) {
        const std::u32string_view line = lineOf(lines[li]);
        // Lines are aligned against the widest one: widths of 100 and 60 leave a slack of 40, so
        // the short line starts at 20 when centred and at 40 when right-aligned.
        const float slack = widest - widths[li];
        float x = static_cast<float>(pad) + (align == TextAlignH::Center ? 0.5f * slack : align == TextAlignH::Right ? slack : 0.0f);
        const float baseline = static_cast<float>(pad) + ascent + static_cast<float>(lineSkip) * static_cast<float>(li);
        // The baseline is rounded once per line, so its glyphs all stand on the same pixel row.
        const int baseY = static_cast<int>(std::lround(baseline));
        for (size_t i = 0; i < line.size(); ++i) {
            const int cp = static_cast<int>(line[i]);
            // Across the line the pen keeps its fraction: at 12.3 the glyph is rasterised with a
            // shift of 0.3 and placed from column 12. Rounding instead would make the letter
            // spacing uneven.
            const float shift = x - std::floor(x);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetCodepointBitmapBoxSubpixel(&font, cp, scale, scale, shift, 0.0f, &x0, &y0, &x1, &y1);
            const int gw = x1 - x0, gh = y1 - y0;
            // A space has an empty box: it draws nothing but still moves the pen below.
            if (gw > 0 && gh > 0) {
                glyph.assign(static_cast<size_t>(gw) * gh, 0);
                stbtt_MakeCodepointBitmapSubpixel(&font, glyph.data(), gw, gh, gw, scale, scale, shift, 0.0f, cp);
                const uint32_t colour = coloured ? pointColour[lines[li].first + i] : 0xFFFFFFu;
                const int ox = static_cast<int>(std::floor(x)) + x0, oy = baseY + y0;
                for (int gy = 0; gy < gh; ++gy) {
                    const int py = oy + gy;
                    // Glyphs can reach beyond the box computed from advances and font metrics;
                    // those pixels are cut off instead of being written outside the buffer.
                    if (py < 0 || py >= h) continue;
                    for (int gx = 0; gx < gw; ++gx) {
                        const int px = ox + gx;
                        if (px < 0 || px >= w) continue;
                        const size_t at = static_cast<size_t>(py) * w + px;
                        const uint8_t g = glyph[static_cast<size_t>(gy) * gw + gx];
                        uint8_t& c = coverage[at];
                        // The glyph's colour over its own ink and the bare pixels round it, so that
                        // filtering at its edges blends no white in.
                        if (coloured && (g > 0 || c == 0)) tint[at] = colour;
                        // Neighbouring glyphs may share edge pixels, so their coverage is added
                        // and capped: 200 + 100 stays at 255, where a plain byte would wrap to 44.
                        c = static_cast<uint8_t>(std::min(255, c + g));
                    }
                }
            }
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&font, cp, &advance, &bearing);
            x += static_cast<float>(advance) * scale;
            if (i + 1 < line.size())
                x += static_cast<float>(stbtt_GetCodepointKernAdvance(&font, cp, static_cast<int>(line[i + 1]))) * scale;
        }
    }
    // Runs once all the glyphs are in, so the rim grows round the whole text; the padding of
    // `outline` pixels gives it room.
    if (outline > 0) coverage = Dilate(coverage, w, h, outline);

    image.width = w;
    image.height = h;
    image.rgba.resize(coverage.size() * 4);
    for (size_t i = 0; i < coverage.size(); ++i) {
        const uint32_t colour = coloured ? tint[i] : 0xFFFFFFu;
        // The casts keep the low byte: 0xFF8040 gives 0xFF, 0x80 and 0x40. Colour is not
        // multiplied by coverage.
        image.rgba[i * 4 + 0] = static_cast<uint8_t>(colour >> 16);
        image.rgba[i * 4 + 1] = static_cast<uint8_t>(colour >> 8);
        image.rgba[i * 4 + 2] = static_cast<uint8_t>(colour);
        image.rgba[i * 4 + 3] = coverage[i];
    }
    return image;
}

}  // namespace pw
