// Parsing of a label's mark-up and its approximate glyph layout, free of the scene so that both
// can be tested on their own (see text.h for the rules).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/rect_layout.h"

namespace pw {

struct TextLink {
    std::string id;     // what the mark-up gives: <link="ID">
    std::string text;   // the shown text of the link
    size_t first = 0;   // index of its first character in the shown text
    size_t count = 0;   // number of shown characters
};

// A stretch of the shown text in a colour of its mark-up (<color=...>, read by the log's own
// reader, engine/platform/log_markup.h): what is outside every colour tag has no run and shows in
// the label's colour.
struct TextColourRun {
    size_t first = 0;  // index of its first byte in the shown text
    size_t count = 0;  // bytes
    Vec4 color{1.0f};  // opaque
    bool operator==(const TextColourRun&) const = default;
};

struct TextMarkup {
    std::string display;
    std::vector<TextLink> links;
    std::vector<TextColourRun> colours;  // in order, not overlapping
};

// Unknown or malformed tags are kept as text. An unclosed link runs to the end of the text, an
// unclosed colour too; colours nest (a closing tag goes back to the colour outside it). A colour
// tag whose colour is unknown is dropped and keeps the colour outside it.
TextMarkup ParseTextMarkup(std::string_view source);

struct GlyphBox {
    size_t index = 0;  // into the shown text
    Rect box;
};

struct GlyphLayoutParams {
    Rect area;             // the label's rectangle, local space
    float advance = 18.0f; // per character
    float lineHeight = 43.2f;
    int alignH = 0;        // 0 left, 1 centre, 2 right
    int alignV = 0;        // 0 top, 1 middle, 2 bottom
    bool wrap = true;
};

// One box per shown character except line breaks; spaces that end a wrapped line get none.
std::vector<GlyphBox> LayoutGlyphs(std::string_view display, const GlyphLayoutParams& params);

}  // namespace pw
