// Link and colour mark-up parsing and the approximate glyph layout used for link hits.
#include "engine/ui/text_markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw {
namespace {

// Checks two steps of showing tagged text: ParseTextMarkup strips the tags it knows and returns
// the shown text with link spans and colour runs, and LayoutGlyphs gives a text one box per glyph
// inside an area. The positions both report are byte offsets into the shown text, not into the
// tagged source. The layout tests pass plain strings straight to LayoutGlyphs, so they do not
// depend on the parser.
TEST(TextMarkup, LinksAreCutOutOfTheShownText) {
    const TextMarkup m = ParseTextMarkup(R"(Read our <link="studio.example/privacy-policy/">privacy policy</link> and <link='terms'>terms</link>.)");
    EXPECT_EQ(m.display, "Read our privacy policy and terms.");
    ASSERT_EQ(m.links.size(), 2u);
    EXPECT_EQ(m.links[0].id, "studio.example/privacy-policy/");
    EXPECT_EQ(m.links[0].text, "privacy policy");
    // With the tags gone, "Read our " takes bytes 0 to 8, so the link starts at 9 and covers the
    // 14 bytes of "privacy policy".
    EXPECT_EQ(m.links[0].first, 9u);
    EXPECT_EQ(m.links[0].count, 14u);
    EXPECT_EQ(m.links[1].id, "terms");
    EXPECT_EQ(m.display.substr(m.links[1].first, m.links[1].count), "terms");
}

TEST(TextMarkup, TagCases) {
    struct Case {
        const char* source;
        const char* display;
        size_t links;
        // Null skips the id check, for rows without links; an empty string is a real expectation,
        // for a link whose id is empty.
        const char* firstId;
    } cases[] = {
        {"<link=plain>x</link>", "x", 1, "plain"},
        {R"(<link="">empty</link>)", "empty", 1, ""},
        {"<b>Bold</b> <color=#FF0000>red</color> <size=40>big</size> <i><u>iu</u></i>", "Bold red big iu", 0, nullptr},
        {"1 < 2 and <blink> stays", "1 < 2 and <blink> stays", 0, nullptr},
        {"no close <b", "no close <b", 0, nullptr},
        {R"(open <link="a">to the end)", "open to the end", 1, "a"},
        {R"(<link="a">one<link="b">two</link>)", "onetwo", 2, "a"},  // links do not nest
        {"</link>stray close", "stray close", 0, nullptr},
    };
    for (const Case& c : cases) {
        const TextMarkup m = ParseTextMarkup(c.source);
        EXPECT_EQ(m.display, c.display) << c.source;
        // A wrong count ends the test here, so links[0] below is never read from an empty vector.
        ASSERT_EQ(m.links.size(), c.links) << c.source;
        if (c.firstId) {
            EXPECT_EQ(m.links[0].id, c.firstId) << c.source;
        }
    }
    const TextMarkup unclosed = ParseTextMarkup(R"(open <link="a">to the end)");
    EXPECT_EQ(unclosed.links[0].text, "to the end");
}

// Colours are read as the log's terminal sink reads them (one reader): the same named colours,
// nesting back to the outer colour, and a colour it does not know dropped without colouring.
TEST(TextMarkup, ColourTagsColourTheTextTheyHold) {
    const Vec4 red = Vec4(255.0f, 80.0f, 80.0f, 255.0f) / 255.0f;  // the log's "red"
    const Vec4 blue(0.0f, 0.0f, 1.0f, 1.0f), green(0.0f, 1.0f, 0.0f, 1.0f);
    struct Case {
        const char* source;
        const char* display;
        // A run ends where the colour changes: in "plain abcd end" the blue a is byte 6, the green
        // bc are 7 and 8, and d is blue again at 9. An unknown colour splits nothing, yet its
        // closing tag is still paired with it, so xyz stays one run of 3. The last two digits of
        // #0000FF80 do not reach the run: alpha is expected to be 1.
        std::vector<TextColourRun> runs;
    } cases[] = {
        {"<color=red>lost</color>\n", "lost\n", {{0, 4, red}}},
        {"plain <color=#0000FF>a<color=\"#00FF00\">bc</color>d</color> end", "plain abcd end",
         {{6, 1, blue}, {7, 2, green}, {9, 1, blue}}},
        {"<color=#0000FF80>open to the end", "open to the end", {{0, 15, blue}}},
        {"<color=#0000FF>x<color=nosuch>y</color>z</color>", "xyz", {{0, 3, blue}}},
        {"<color=nosuch>n</color><color=#0000FF>b</color>", "nb", {{1, 1, blue}}},
        {"</color>stray <b>bold</b>", "stray bold", {}},
        {"<color=#0000FF><link=\"a\">link</link></color>", "link", {{0, 4, blue}}},
        {"<color=red>\xC3\xA9t\xC3\xA9</color>", "\xC3\xA9t\xC3\xA9", {{0, 5, red}}},  // bytes, not characters
    };
    for (const Case& c : cases) {
        const TextMarkup m = ParseTextMarkup(c.source);
        EXPECT_EQ(m.display, c.display) << c.source;
        ASSERT_EQ(m.colours.size(), c.runs.size()) << c.source;
        for (size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(m.colours[i].first, c.runs[i].first) << c.source << " run " << i;
            EXPECT_EQ(m.colours[i].count, c.runs[i].count) << c.source << " run " << i;
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(m.colours[i].color[k], c.runs[i].color[k], 1e-6f) << c.source << " run " << i;
        }
    }
}

// Row and column of every glyph, as text, to compare layouts at a glance: one string per line.
std::vector<std::string> Lines(std::string_view display, const std::vector<GlyphBox>& glyphs, float lineHeight, float top) {
    std::vector<std::string> lines;
    for (const GlyphBox& g : glyphs) {
        // y grows upwards, so the row is the drop from `top` to the glyph's upper edge in line
        // heights; adding 0.5 rounds to the nearest row. With lines of 20 and top 0, an upper edge
        // at -20 gives 1.5, cut to row 1. `top` must be the top of the area, as a negative row has
        // no valid size_t.
        const size_t row = static_cast<size_t>((top - g.box.max().y) / lineHeight + 0.5f);
        if (lines.size() <= row) lines.resize(row + 1);
        // Takes a single byte per glyph, so this helper suits ASCII text only.
        lines[row] += display[g.index];
    }
    return lines;
}

TEST(TextMarkup, GlyphLayoutWrapsAtWordsAndBreaksLongWords) {
    GlyphLayoutParams p;
    // The second vector is a size, so the area's top is y = 0, the value handed to Lines. "hello
    // world" fills the 11 columns exactly, while "hi everybody" needs 12 and wraps; the space at a
    // wrap gets no glyph.
    p.area = Rect{Vec2(0, -100), Vec2(110, 100)};  // 11 characters of 10 per line
    p.advance = 10;
    p.lineHeight = 20;
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"hello world foo", {"hello world", "foo"}},
        {"hi everybody now", {"hi", "everybody", "now"}},
        {"abcdefghijklmno", {"abcdefghijk", "lmno"}},
        {"one\ntwo", {"one", "two"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lines(c.text, LayoutGlyphs(c.text, p), p.lineHeight, 0), c.lines) << c.text;

    // Without wrapping, 15 glyphs stay on one line of 150 although the area is 110 wide.
    p.wrap = false;
    EXPECT_EQ(Lines("hello world foo", LayoutGlyphs("hello world foo", p), p.lineHeight, 0),
              std::vector<std::string>{"hello world foo"});
}

TEST(TextMarkup, GlyphLayoutAlignsLinesAndCountsCodePoints) {
    GlyphLayoutParams p;
    p.area = Rect{Vec2(-50, -50), Vec2(100, 100)};
    p.advance = 10;
    p.lineHeight = 20;
    struct Case {
        int h, v;
        // The area spans -50 to 50 both ways and the text is 60 by 20, so right alignment starts
        // at 50 - 60 = -10 and top alignment puts the lower edge at 50 - 20 = 30.
        Vec2 firstGlyphMin;
    } cases[] = {
        {0, 0, Vec2(-50, 30)},   // top-left
        {1, 1, Vec2(-30, -10)},  // centred: 6 glyphs wide, one line high
        {2, 2, Vec2(-10, -50)},  // bottom-right
    };
    for (const Case& c : cases) {
        p.alignH = c.h;
        p.alignV = c.v;
        const auto glyphs = LayoutGlyphs("abcdef", p);
        ASSERT_EQ(glyphs.size(), 6u);
        EXPECT_EQ(glyphs[0].box.min, c.firstGlyphMin) << c.h << "," << c.v;
    }

    // "é" is two bytes and one glyph; indices stay byte offsets into the text.
    p.alignH = 0;
    // Both alignments still hold the last case's 2 and must go back to top-left for the x expected
    // below.
    p.alignV = 0;
    const auto glyphs = LayoutGlyphs("a\xC3\xA9z", p);
    ASSERT_EQ(glyphs.size(), 3u);
    // z is the third glyph but byte 3, after one byte of a and two of é; its x counts glyphs
    // instead: -50 + 2 * 10 = -30.
    EXPECT_EQ(glyphs[2].index, 3u);
    EXPECT_EQ(glyphs[2].box.min.x, -30.0f);
}

}  // namespace
}  // namespace pw
