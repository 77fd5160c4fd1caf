// Text labels: mark-up kept parsed beside the source text, links found through the approximate
// glyph layout; see text.h.
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/core/field_writer.h"
#include "engine/ui/rect_transform.h"

namespace pw {

// Replaces the parsed links and colour runs along with the source, so a TextLink pointer got
// earlier from LinkAt must not be used after this call.
void Text::set_text(std::string t) {
    source_ = std::move(t);
    markup_ = ParseTextMarkup(source_);
}

float Text::shownFontSize() const {
    if (!shrinkToFit || wrap) return fontSize;
    const RectTransform* rt = rectTransform();
    if (!rt) return fontSize;
    // Both count characters, not bytes; run restarts at each line break, so longest is the longest
    // line.
    std::size_t longest = 0, run = 0;
    for (char c : markup_.display) {
        // UTF-8 continuation bytes are part of the character before them.
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
        run = c == '\n' ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    // Empty text, or nothing but line breaks, would divide by zero below.
    if (longest == 0) return fontSize;
    // With a width of 180 and 10 characters, 180 / (0.75 * 10) gives 24, which replaces a fontSize
    // of 36; a short line keeps fontSize.
    return std::min(fontSize, rt->rect().size.x / (kWidestAdvance * static_cast<float>(longest)));
}

std::vector<GlyphBox> Text::LayoutGlyphs() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    GlyphLayoutParams p;
    p.area = rt->rect();
    p.advance = kGlyphAdvance * shownFontSize();
    p.lineHeight = kLineHeight * shownFontSize();
    // The casts rely on the enumerators' order matching the 0, 1, 2 codes of GlyphLayoutParams.
    p.alignH = static_cast<int>(alignH);
    p.alignV = static_cast<int>(alignV);
    p.wrap = wrap;
    return pw::LayoutGlyphs(markup_.display, p);
}

const TextLink* Text::LinkAt(Vec2 screenPoint) const {
    if (markup_.links.empty()) return nullptr;
    const RectTransform* rt = rectTransform();
    if (!rt) return nullptr;
    const std::optional<Vec2> local = rt->ScreenToLocal(screenPoint);
    if (!local) return nullptr;
    for (const GlyphBox& g : LayoutGlyphs()) {
        // The glyph index and the link range are both byte offsets into the display text, so they
        // compare directly.
        if (!g.box.Contains(*local)) continue;
        for (const TextLink& link : markup_.links)
            if (g.index >= link.first && g.index < link.first + link.count) return &link;
        // The first box holding the point decides: a glyph outside every link means no link.
        return nullptr;
    }
    return nullptr;
}

void Text::DescribeFields(FieldWriter& out) const {
    Graphic::DescribeFields(out);
    out.Field("text", source_);
    out.Field("fontSize", fontSize);
    out.Field("shrinkToFit", shrinkToFit);
    // Indexed by the enum's value, so the names must stay in the enumerators' order.
    static constexpr const char* kAlignH[] = {"Left", "Center", "Right"};
    static constexpr const char* kAlignV[] = {"Top", "Middle", "Bottom"};
    out.Field("alignH", kAlignH[static_cast<int>(alignH)]);
    out.Field("alignV", kAlignV[static_cast<int>(alignV)]);
    out.Field("wrap", wrap);
}

}  // namespace pw
