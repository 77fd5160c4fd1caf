// A UI text label. Its text may carry link mark-up, <link="ID">shown text</link>; the label shows
// the text without the tags and can tell which link lies under a screen point. Colour mark-up,
// <color=#RRGGBB> or a named colour as log lines carry it, colours the text it holds (times the
// label's own colour). The simple style tags <b> <i> <u> <size=...> and their closing tags are
// dropped from the shown text.
//
// Glyph layout is approximate and font-independent: every character advances by
// kGlyphAdvance x fontSize, lines are kLineHeight x fontSize apart, and words wrap at the
// rectangle's width when `wrap` is set. The renderer draws with a real font, so link hit boxes are
// close to, not exactly on, the drawn glyphs.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_markup.h"

namespace pw {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

class Text final : public Graphic {
public:
    static constexpr float kGlyphAdvance = 0.5f;
    static constexpr float kLineHeight = 1.2f;

    Text() = default;
    explicit Text(std::string t) { set_text(std::move(t)); }

    const std::string& text() const { return source_; }
    void set_text(std::string t);
    // The text as shown: mark-up removed.
    const std::string& displayText() const { return markup_.display; }
    const std::vector<TextLink>& links() const { return markup_.links; }
    // The coloured stretches of the shown text.
    const std::vector<TextColourRun>& colours() const { return markup_.colours; }

    float fontSize = 36.0f;
    // Shrink an unwrapped line to fit the rectangle's width (a balance of any length on its
    // card): the drawn size is at most fontSize, smaller when the line would run past the edge.
    bool shrinkToFit = false;
    // The widest a character is drawn, in font sizes: bold digits and capitals, with room to spare.
    static constexpr float kWidestAdvance = 0.75f;
    // The size the label is drawn at.
    float shownFontSize() const;
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    bool wrap = true;

    // Character boxes of the shown text in the rectangle's local space (see the layout note).
    std::vector<GlyphBox> LayoutGlyphs() const;
    // The link whose characters lie under the screen point, or null.
    const TextLink* LinkAt(Vec2 screenPoint) const;

    void DescribeFields(FieldWriter& out) const override;

private:
    std::string source_;
    TextMarkup markup_;
};

}  // namespace pw
