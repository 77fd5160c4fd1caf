// Mark-up parsing and approximate glyph layout of text labels; see text_markup.h and text.h.
#include "engine/ui/text_markup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/platform/log_markup.h"

namespace pw {

namespace {

// substr clamps to the length of s, so an s shorter than the prefix compares unequal instead of
// reading past the end.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Style tags the label drops; a trailing '=' takes any argument up to '>'.
constexpr std::array<std::string_view, 10> kStyleTags = {"b", "/b", "i", "/i", "u", "/u", "color=", "/color", "size=", "/size"};

enum class TagKind { None, Style, LinkOpen, LinkClose };

struct Tag {
    TagKind kind = TagKind::None;
    size_t length = 0;  // including '<' and '>'
    std::string id;     // of a link opening
};

// Classifies the tag at the start of rest without changing any parse state. Kind None tells
// ParseTextMarkup to keep the '<' as an ordinary character.
Tag ReadTag(std::string_view rest) {
    // rest starts with '<'
    const size_t close = rest.find('>');
    if (close == std::string_view::npos) return {};
    const std::string_view body = rest.substr(1, close - 1);
    Tag tag;
    tag.length = close + 1;
    if (body == "/link") {
        tag.kind = TagKind::LinkClose;
        return tag;
    }
    if (StartsWith(body, "link=")) {
        std::string_view id = body.substr(5);
        // Quotes come off only as a matching pair; the size check keeps a lone quote from counting
        // as both ends.
        if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'') && id.back() == id.front())
            id = id.substr(1, id.size() - 2);
        tag.kind = TagKind::LinkOpen;
        tag.id = std::string(id);
        return tag;
    }
    for (std::string_view style : kStyleTags) {
        // Entries without '=' must match the whole body, so <b> is dropped but <bold> stays as
        // text.
        const bool takesArgument = style.back() == '=';
        if (takesArgument ? StartsWith(body, style) : body == style) {
            tag.kind = TagKind::Style;
            return tag;
        }
    }
    return {};
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

// Makes one pass over the source, copying what is not a tag into display. Link and colour
// positions are taken from display's size at that moment, so they are byte offsets into the shown
// text and need no later correction.
TextMarkup ParseTextMarkup(std::string_view source) {
    TextMarkup out;
    std::optional<TextLink> open;
    // The colours open at this point, innermost last; an unknown one repeats the colour outside it.
    std::vector<std::optional<Vec4>> colours;
    // The link's extent is what display gained since it opened: after "ok ", a link showing "hi"
    // gets first 3 and count 2. A link that shows nothing is still recorded, with count 0.
    auto closeLink = [&] {
        if (!open) return;
        open->count = out.display.size() - open->first;
        open->text = out.display.substr(open->first, open->count);
        out.links.push_back(std::move(*open));
        open.reset();
    };
    size_t i = 0;
    while (i < source.size()) {
        if (source[i] == '<') {
            if (const std::optional<MarkupColourTag> colour = ReadColourTag(source.substr(i))) {
                if (!colour->close) {
                    const MarkupColour c = colour->colour;
                    colours.push_back(Vec4(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), 255.0f) / 255.0f);
                } else if (!colours.empty()) {
                    colours.pop_back();
                }
                // A closing tag is skipped even when no colour is open, so a stray one neither
                // shows nor pops an empty stack.
                i += colour->length;
                continue;
            }
            Tag tag = ReadTag(source.substr(i));
            // The colour reader refused this tag but it has the form of a colour opening. Pushing
            // a copy of the outer colour, or nullopt when there is none, gives its closing tag an
            // entry of its own to pop.
            if (tag.kind == TagKind::Style && StartsWith(source.substr(i + 1), "color="))
                colours.push_back(colours.empty() ? std::nullopt : colours.back());
            if (tag.kind != TagKind::None) {
                if (tag.kind == TagKind::LinkOpen) {
                    closeLink();  // links do not nest: a new one ends the open one
                    open = TextLink{std::move(tag.id), {}, out.display.size(), 0};
                } else if (tag.kind == TagKind::LinkClose) {
                    closeLink();
                }
                i += tag.length;
                continue;
            }
        }
        if (!colours.empty() && colours.back()) {
            const size_t at = out.display.size();
            std::vector<TextColourRun>& runs = out.colours;
            // The last run grows only if it ends exactly here in the same colour; uncoloured text
            // in between or another colour starts a new run. This keeps runs ordered and free of
            // overlap.
            if (!runs.empty() && runs.back().first + runs.back().count == at && runs.back().color == *colours.back()) {
                ++runs.back().count;
            } else {
                runs.push_back({at, 1, *colours.back()});
            }
        }
        out.display.push_back(source[i]);
        ++i;
    }
    // Ends a link that was never closed, at the end of the text.
    closeLink();
    return out;
}

// Works in two steps: first the lines are gathered as byte offsets, then boxes are placed, since
// vertical alignment needs the final number of lines.
std::vector<GlyphBox> LayoutGlyphs(std::string_view display, const GlyphLayoutParams& p) {
    // Break into lines of glyph start offsets: paragraphs at '\n', then greedy word wrap at the
    // number of whole characters that fit the width.
    std::vector<std::vector<size_t>> lines;
    // The small addend keeps a quotient such as 4.99999 from losing a character that fits. A width
    // of 100 at advance 18 gives 5; a narrower area than one character still gives 1.
    const size_t maxChars =
        p.advance > 0 ? std::max<size_t>(1, static_cast<size_t>(std::floor(p.area.size.x / p.advance + 1e-4f))) : 1;
    std::vector<size_t> line;
    constexpr size_t kNone = static_cast<size_t>(-1);
    size_t lastSpace = kNone;  // position of the line's last space in `line`
    for (size_t i = 0; i < display.size(); ++i) {
        const char c = display[i];
        // A multi-byte character gets one box, indexed by its first byte.
        if (IsContinuationByte(c)) continue;
        if (c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            lastSpace = kNone;
            continue;
        }
        // Tested before the character is added, so a line that is exactly full breaks only when
        // something follows it.
        if (p.wrap && line.size() >= maxChars) {
            if (c == ' ') {  // the space that ends a full line is not drawn
                lines.push_back(std::move(line));
                line.clear();
                lastSpace = kNone;
                continue;
            }
            // Moves the unfinished word down and drops the space before it. With maxChars 4, "ab
            // cde" fills the line with "ab c"; at 'd' the line is cut to "ab", 'c' starts the next
            // one, and the result is "ab" and "cde".
            if (lastSpace != kNone) {
                std::vector<size_t> rest(line.begin() + static_cast<std::ptrdiff_t>(lastSpace) + 1, line.end());
                line.resize(lastSpace);
                lines.push_back(std::move(line));
                line = std::move(rest);
            } else {
                // A word longer than the line has no space to break at, so it is split between
                // characters.
                lines.push_back(std::move(line));
                line.clear();
            }
            // What was carried over lies after the last space, so the new line holds none yet.
            lastSpace = kNone;
        }
        // A position within the line rather than a byte offset, as the resize above needs.
        if (c == ' ') lastSpace = line.size();
        line.push_back(i);
    }
    // The last line is added even when empty, so a trailing line break counts towards the height;
    // empty text gives one line and no boxes.
    lines.push_back(std::move(line));

    const float total = static_cast<float>(lines.size()) * p.lineHeight;
    float top = p.area.max().y;
    // Y grows upwards: two lines of 43.2 total 86.4, so the block's top lies 43.2 above the
    // centre. Text taller than the area spills over its edges.
    if (p.alignV == 1) top = p.area.center().y + total * 0.5f;
    if (p.alignV == 2) top = p.area.min.y + total;

    std::vector<GlyphBox> out;
    for (size_t row = 0; row < lines.size(); ++row) {
        // Each row is aligned by its own width, so centred rows may start at different x.
        const float width = static_cast<float>(lines[row].size()) * p.advance;
        float x = p.area.min.x;
        if (p.alignH == 1) x = p.area.center().x - width * 0.5f;
        if (p.alignH == 2) x = p.area.max().x - width;
        // The row's lower edge, since a Rect is placed by its minimum corner; hence row + 1.
        const float y = top - static_cast<float>(row + 1) * p.lineHeight;
        for (size_t k = 0; k < lines[row].size(); ++k)
            out.push_back({lines[row][k], Rect{Vec2(x + static_cast<float>(k) * p.advance, y), Vec2(p.advance, p.lineHeight)}});
    }
    return out;
}

}  // namespace pw
