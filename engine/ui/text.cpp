// Text labels: mark-up kept parsed beside the source text, links found through the approximate
// glyph layout; see text.h.
#include "engine/ui/text.h"

#include "engine/core/field_writer.h"
#include "engine/ui/rect_transform.h"

namespace pw {

// Setting the text parses it once into the shown text and its link ranges, and the other methods
// work from that result. LinkAt turns a screen point into local space, finds the glyph box holding
// it and matches the glyph's index to a link range. The pointer it returns refers into
// markup_.links, so it must not be kept across another set_text.
void Text::set_text(std::string t) {
    source_ = std::move(t);
    markup_ = ParseTextMarkup(source_);
}

std::vector<GlyphBox> Text::LayoutGlyphs() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    GlyphLayoutParams p;
    p.area = rt->rect();
    p.advance = kGlyphAdvance * fontSize;
    p.lineHeight = kLineHeight * fontSize;
    // The casts rely on the enumerators keeping the order 0, 1, 2 that GlyphLayoutParams
    // documents.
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
        if (!g.box.Contains(*local)) continue;
        // Glyph indices and link ranges are both byte offsets into the display text, so they
        // compare directly: first 4 and count 3 cover offsets 4 to 6.
        for (const TextLink& link : markup_.links)
            if (g.index >= link.first && g.index < link.first + link.count) return &link;
        return nullptr;
    }
    return nullptr;
}

void Text::DescribeFields(FieldWriter& out) const {
    Graphic::DescribeFields(out);
    out.Field("text", source_);
    out.Field("fontSize", fontSize);
    static constexpr const char* kAlignH[] = {"Left", "Center", "Right"};
    static constexpr const char* kAlignV[] = {"Top", "Middle", "Bottom"};
    // The name tables are indexed by enumerator value, so a new alignment needs an entry at the
    // same position.
    out.Field("alignH", kAlignH[static_cast<int>(alignH)]);
    out.Field("alignV", kAlignV[static_cast<int>(alignV)]);
    out.Field("wrap", wrap);
}

}  // namespace pw
