// See font_raster.h. Debian's stb package holds the compiled stb_truetype (the browser build
// compiles the same header once for itself): include the header only, never the implementation.
#include "engine/render/font_raster.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/atomic_file.h"

namespace pw {

struct FontRaster::Info {
    stbtt_fontinfo font{};
};

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

float MeasureRun(const void* context, std::u32string_view run) {
    const auto* args = static_cast<const std::pair<const FontRaster*, float>*>(context);
    return args->first->LineWidth(run, args->second);
}

// Grows coverage by a disc of `radius` pixels: the outline SDL-style renderers stroke around glyphs.
std::vector<uint8_t> Dilate(const std::vector<uint8_t>& in, int w, int h, int radius) {
    std::vector<uint8_t> out(in.size(), 0);
    std::vector<std::pair<int, int>> disc;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius + radius) disc.emplace_back(dx, dy);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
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

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // A stray continuation byte, an unknown lead byte or a sequence cut off by the end.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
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

std::vector<std::u32string> BreakLines(const std::u32string& text, float wrapWidth,
                                       float (*width)(const void*, std::u32string_view), const void* context) {
    std::vector<std::u32string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = std::min(text.find(U'\n', start), text.size());
        const std::u32string_view paragraph(text.data() + start, end - start);
        std::u32string line;
        size_t i = 0;
        while (i < paragraph.size()) {
            size_t wordEnd = i;
            while (wordEnd < paragraph.size() && IsSpace(paragraph[wordEnd])) ++wordEnd;
            while (wordEnd < paragraph.size() && !IsSpace(paragraph[wordEnd])) ++wordEnd;
            std::u32string candidate = line;
            candidate.append(paragraph.substr(i, wordEnd - i));
            if (wrapWidth > 0.0f && !line.empty() && width(context, candidate) > wrapWidth) {
                lines.push_back(line);
                // The spaces where the line broke are not carried to the next one.
                size_t wordStart = i;
                while (wordStart < wordEnd && IsSpace(paragraph[wordStart])) ++wordStart;
                line.assign(paragraph.substr(wordStart, wordEnd - wordStart));
            } else {
                line = std::move(candidate);
            }
            i = wordEnd;
        }
        lines.push_back(line);
        if (end >= text.size()) break;
        start = end + 1;
    }
    return lines;
}

std::unique_ptr<FontRaster> FontRaster::Load(const std::string& path, std::string& error) {
    FileReadResult file = ReadWholeFile(path, 64u << 20);
    if (!file.bytes) {
        error = file.missing ? "no such file" : file.error;
        return nullptr;
    }
    std::unique_ptr<FontRaster> f(new FontRaster());
    f->bytes_.assign(file.bytes->begin(), file.bytes->end());
    f->info_ = std::make_unique<Info>();
    const int offset = stbtt_GetFontOffsetForIndex(f->bytes_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->info_->font, f->bytes_.data(), offset)) {
        error = "not a TrueType font";
        return nullptr;
    }
    return f;
}

FontRaster::~FontRaster() = default;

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

TextImage FontRaster::Render(std::string_view utf8, int pixelSize, int wrapWidth, TextAlignH align, int outline) const {
    TextImage image;
    if (utf8.empty() || pixelSize <= 0) return image;
    const stbtt_fontinfo& font = info_->font;
    const float scale = stbtt_ScaleForMappingEmToPixels(&font, static_cast<float>(pixelSize));
    int ascentU = 0, descentU = 0, gapU = 0;
    stbtt_GetFontVMetrics(&font, &ascentU, &descentU, &gapU);
    const float ascent = static_cast<float>(ascentU) * scale;
    const int lineHeight = static_cast<int>(std::ceil(static_cast<float>(ascentU - descentU) * scale));
    const int lineSkip = static_cast<int>(std::ceil(static_cast<float>(ascentU - descentU + gapU) * scale));

    const std::pair<const FontRaster*, float> measure{this, scale};
    const std::vector<std::u32string> lines =
        BreakLines(DecodeUtf8(utf8), static_cast<float>(std::max(0, wrapWidth)), &MeasureRun, &measure);
    std::vector<float> widths;
    float widest = 0.0f;
    for (const std::u32string& line : lines) {
        widths.push_back(LineWidth(line, scale));
        widest = std::max(widest, widths.back());
    }
    const int pad = std::max(0, outline);
    const int w = static_cast<int>(std::ceil(widest)) + 2 * pad;
    const int h = lineHeight + lineSkip * static_cast<int>(lines.size() - 1) + 2 * pad;
    if (w <= 2 * pad || h <= 0) return image;

    std::vector<uint8_t> coverage(static_cast<size_t>(w) * h, 0);
    std::vector<uint8_t> glyph;
    for (size_t li = 0; li < lines.size(); ++li) {
        const std::u32string& line = lines[li];
        const float slack = widest - widths[li];
        float x = static_cast<float>(pad) + (align == TextAlignH::Center ? 0.5f * slack : align == TextAlignH::Right ? slack : 0.0f);
        const float baseline = static_cast<float>(pad) + ascent + static_cast<float>(lineSkip) * static_cast<float>(li);
        const int baseY = static_cast<int>(std::lround(baseline));
        for (size_t i = 0; i < line.size(); ++i) {
            const int cp = static_cast<int>(line[i]);
            const float shift = x - std::floor(x);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetCodepointBitmapBoxSubpixel(&font, cp, scale, scale, shift, 0.0f, &x0, &y0, &x1, &y1);
            const int gw = x1 - x0, gh = y1 - y0;
            if (gw > 0 && gh > 0) {
                glyph.assign(static_cast<size_t>(gw) * gh, 0);
                stbtt_MakeCodepointBitmapSubpixel(&font, glyph.data(), gw, gh, gw, scale, scale, shift, 0.0f, cp);
                const int ox = static_cast<int>(std::floor(x)) + x0, oy = baseY + y0;
                for (int gy = 0; gy < gh; ++gy) {
                    const int py = oy + gy;
                    if (py < 0 || py >= h) continue;
                    for (int gx = 0; gx < gw; ++gx) {
                        const int px = ox + gx;
                        if (px < 0 || px >= w) continue;
                        uint8_t& c = coverage[static_cast<size_t>(py) * w + px];
                        c = static_cast<uint8_t>(std::min(255, c + glyph[static_cast<size_t>(gy) * gw + gx]));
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
    if (outline > 0) coverage = Dilate(coverage, w, h, outline);

    image.width = w;
    image.height = h;
    image.rgba.resize(coverage.size() * 4);
    for (size_t i = 0; i < coverage.size(); ++i) {
        image.rgba[i * 4 + 0] = 255;
        image.rgba[i * 4 + 1] = 255;
        image.rgba[i * 4 + 2] = 255;
        image.rgba[i * 4 + 3] = coverage[i];
    }
    return image;
}

}  // namespace pw
