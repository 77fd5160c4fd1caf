// The font rasterizer every build draws labels with: lines break between words at the wrap width
// and at line breaks, lines align inside the widest, outlines grow the image and rim the glyphs,
// and text that is not valid UTF-8 still draws (a replacement mark, never a crash or a cut).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/drawers/world_text_drawer.h"
#include "engine/render/font_raster.h"
#include "engine/ui/world_text.h"

namespace pw {
namespace {

// Covers the text path in stages: BreakLines and DecodeUtf8 are called directly with no font,
// Render runs on a font loaded afresh for each fixture test, and Load is given paths it must
// refuse. Render checks read the alpha byte of RGBA rows stored from the top down. They compare
// images with each other instead of with stored pictures, so glyph sizes are not fixed here.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class FontRasterTest : public ::testing::Test {
protected:
    // A fatal assertion here makes gtest skip the test body, so the tests use `font` without
    // checking it.
    void SetUp() override {
        std::string error;
        font = FontRaster::Load(kFont, error);
        ASSERT_TRUE(font) << "fonts-dejavu-core is not installed: " << error;
    }
    // Columns of `image` with any coverage in rows [y0, y1).
    static std::pair<int, int> InkColumns(const TextImage& image, int y0, int y1) {
        // Starts as an inverted range, so a band with no ink returns {width, -1}. Rows are not
        // bounds-checked: callers keep y1 within the image height.
        int first = image.width, last = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] > 64) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return {first, last};
    }
    std::unique_ptr<FontRaster> font;
};

std::vector<std::string> Lines(const std::vector<std::u32string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.emplace_back(l.begin(), l.end());  // ASCII only here
    return out;
}
// Each character measures one unit, so the wrap widths below are character counts: "x2 INCOME" is
// exactly 9 and fits a wrap of 9, while adding " 60" makes 12 and breaks. A wrap of 0 means no
// limit.
float CharCount(const void*, std::u32string_view run) { return static_cast<float>(run.size()); }

TEST(BreakLines, WordsWrapAtTheWidthAndLineBreaksAlwaysBreak) {
    struct Case {
        const char* text;
        float wrap;
        std::vector<std::string> lines;
    } cases[] = {
        {"DAILY REWARD", 0.0f, {"DAILY REWARD"}},
        {"DAILY REWARD", 8.0f, {"DAILY", "REWARD"}},
        {"x2 INCOME 60 s", 9.0f, {"x2 INCOME", "60 s"}},
        {"ONE\nTWO THREE", 0.0f, {"ONE", "TWO THREE"}},
        {"ONE\n\nTWO", 20.0f, {"ONE", "", "TWO"}},
        {"UNBREAKABLEWORD here", 5.0f, {"UNBREAKABLEWORD", "here"}},  // a long word keeps a line of its own
        {"", 5.0f, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Lines(BreakLines(DecodeUtf8(c.text), c.wrap, &CharCount, nullptr)), c.lines);
    }
}

TEST(DecodeUtf8, ValidTextDecodesAndEveryBadByteBecomesOneReplacement) {
    EXPECT_EQ(DecodeUtf8("$ 1\xC3\xA9\xE2\x82\xAC"), std::u32string(U"$ 1\u00E9\u20AC"));
    // The literal is split because a hex escape would otherwise take the following b as another
    // digit.
    EXPECT_EQ(DecodeUtf8("a\xFF" "b"), std::u32string(U"a\uFFFDb"));
    EXPECT_EQ(DecodeUtf8("a\xE2\x82"), std::u32string(U"a\uFFFD\uFFFD")) << "a sequence cut off by the end";
    // C3 needs a continuation byte and "(" is not one, so only C3 is replaced and "(" is kept.
    EXPECT_EQ(DecodeUtf8("\xC3(x"), std::u32string(U"\uFFFD(x"));
}

TEST_F(FontRasterTest, WrappedLinesStackAndAlignInsideTheWidest) {
    const TextImage one = font->Render("WIDE LINE", 40);
    const TextImage two = font->Render("WIDE LINE\nI", 40, 0, TextAlignH::Left);
    ASSERT_GT(one.width, 0);
    EXPECT_EQ(two.width, one.width) << "as wide as the widest line";
    EXPECT_GT(two.height, one.height * 3 / 2) << "a second line below";
    // The rows below the height of a one-line image hold the second line, the narrow "I", whose
    // position shows the alignment.
    const int secondTop = one.height, secondBottom = two.height;
    auto left = InkColumns(font->Render("WIDE LINE\nI", 40, 0, TextAlignH::Left), secondTop, secondBottom);
    auto centre = InkColumns(font->Render("WIDE LINE\nI", 40, 0, TextAlignH::Center), secondTop, secondBottom);
    auto right = InkColumns(font->Render("WIDE LINE\nI", 40, 0, TextAlignH::Right), secondTop, secondBottom);
    EXPECT_LT(left.second, two.width / 4);
    EXPECT_NEAR((centre.first + centre.second) / 2, two.width / 2, 4);
    EXPECT_GT(right.first, two.width * 3 / 4);

    // Ten pixels short of the full width: the line no longer fits, but each word still does.
    const TextImage wrapped = font->Render("WIDE LINE", 40, one.width - 10);
    EXPECT_LT(wrapped.width, one.width) << "broken at the space";
    EXPECT_GT(wrapped.height, one.height);
}

TEST_F(FontRasterTest, AnOutlineGrowsTheImageAndRimsTheGlyphs) {
    const TextImage plain = font->Render("40", 60);
    const TextImage rimmed = font->Render("40", 60, 0, TextAlignH::Left, 4);
    // An outline of 4 adds 4 pixels on each side, hence 8 in each dimension.
    EXPECT_EQ(rimmed.width, plain.width + 8);
    EXPECT_EQ(rimmed.height, plain.height + 8);
    // Every inked pixel of the plain text is inked in the outline, shifted by the margin, and the
    // outline covers more.
    int plainInk = 0, rimmedInk = 0, missed = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x) {
            const bool p = plain.rgba[(static_cast<size_t>(y) * plain.width + x) * 4 + 3] > 128;
            // Plain pixel (x, y) sits at (x + 4, y + 4) here, past the left and top margins.
            const bool r = rimmed.rgba[(static_cast<size_t>(y + 4) * rimmed.width + x + 4) * 4 + 3] > 128;
            plainInk += p;
            missed += p && !r;
        }
    // Starting at 3 and stepping by 4 visits just the alpha bytes.
    for (size_t i = 3; i < rimmed.rgba.size(); i += 4) rimmedInk += rimmed.rgba[i] > 128;
    // Without this, a blank plain image would pass the missed check trivially.
    EXPECT_GT(plainInk, 100);
    EXPECT_EQ(missed, 0);
    EXPECT_GT(rimmedInk, plainInk * 3 / 2);
}

// A label's colour runs (byte ranges of its text) colour their glyphs, across line breaks and
// wrapped lines, and leave the rest white; an outline stays one colour.
TEST_F(FontRasterTest, ColourRunsColourTheirGlyphsAndLeaveTheRestWhite) {
    const Vec4 red(1.0f, 0.0f, 0.0f, 1.0f), blue(0.0f, 0.0f, 1.0f, 1.0f);
    // The colour of the inked pixels of rows [y0, y1): 'r', 'b', 'w' (white), or '?' for a mix.
    auto inkOf = [](const TextImage& image, int y0, int y1) {
        int r = 0, b = 0, w = 0, other = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < image.width; ++x) {
                const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
                if (p[3] < 128) continue;
                (p[0] == 255 && p[1] == 0 && p[2] == 0 ? r : p[0] == 0 && p[1] == 0 && p[2] == 255 ? b : p[0] == 255 && p[1] == 255 && p[2] == 255 ? w : other)++;
            }
        if (r + b + w == 0 || other > 0) return '?';
        return r > 0 && b + w == 0 ? 'r' : b > 0 && r + w == 0 ? 'b' : w > 0 && r + b == 0 ? 'w' : '?';
    };
    const TextImage single = font->Render("ERROR", 40);
    const int line = single.height;
    // "ERROR\n" red, "\xC3\xA9 ok" white, "WARN WARN" blue and wrapped onto two lines.
    const std::string text = "ERROR\n\xC3\xA9 ok\nWARN WARN";
    const std::vector<TextColourRun> runs = {{0, 6, red}, {text.find("WARN"), 9, blue}};
    const TextImage image = font->Render(text, 40, font->Render("WARN", 40).width + 6, TextAlignH::Left, 0, &runs);
    ASSERT_GT(image.height, 3 * line);
    const int skip = (image.height - line) / 3;  // four lines
    EXPECT_EQ(inkOf(image, 0, line), 'r');
    EXPECT_EQ(inkOf(image, skip, skip + line), 'w');
    EXPECT_EQ(inkOf(image, 2 * skip, 2 * skip + line), 'b');
    EXPECT_EQ(inkOf(image, 3 * skip, image.height), 'b');
    EXPECT_EQ(inkOf(font->Render(text, 40), 0, line), 'w') << "no runs, all white";
    const TextImage rim = font->Render("ERROR", 40, 0, TextAlignH::Left, 3, &runs);
    EXPECT_EQ(inkOf(rim, 0, rim.height), 'w') << "the rim takes the quad's one colour";
}

// The box a floating number label is laid out by (WorldText::DrawnSizeBound) holds what the
// world-label drawer really draws, rim included, for every kind of number text a payout shows.
TEST_F(FontRasterTest, ANumberLabelsDrawnSizeStaysInsideItsBound) {
    const int px = WorldTextDrawer::kPixelSize;
    struct Case {
        const char* text;
        bool digits;  // a sum as the game shows most of them: the bound is close to it
    } cases[] = {{"+1", true},        {"+8888888", true}, {"+0.6", true},  {"+2.5", true},       {"+1.234568E+07", true},
                 {"+-1E+20", true},   {"+44", true},      {"+NaN", false}, {"+Infinity", false}, {"+-Infinity", false}};
    for (const auto& [text, digits] : cases) {
        const TextImage rim = font->Render(text, px, 0, TextAlignH::Center, WorldTextDrawer::kOutline);
        // In the drawer's units: one line (fontSize) is kLineEms x px pixels.
        const Vec2 bound = WorldText::DrawnSizeBound(text, 1.0f) * (WorldText::kLineEms * static_cast<float>(px));
        EXPECT_LE(static_cast<float>(rim.width), bound.x) << text;
        EXPECT_LE(static_cast<float>(rim.height), bound.y) << text;
        if (digits) {
            EXPECT_GT(static_cast<float>(rim.width), 0.7f * bound.x) << text << ": a bound this loose spaces labels for nothing";
        }
    }
}

TEST_F(FontRasterTest, BrokenUtf8StillDrawsEveryCharacter) {
    const TextImage good = font->Render("ab", 40);
    const TextImage bad = font->Render("a\xFF" "b", 40);
    EXPECT_GT(bad.width, good.width) << "the bad byte shows as a mark between the letters";
    // Empty text and a zero size both give an image with no pixels.
    EXPECT_TRUE(font->Render("", 40).rgba.empty());
    EXPECT_TRUE(font->Render("ab", 0).rgba.empty());
}

TEST(FontRasterLoad, AFileThatIsNoFontIsRefusedWithAReason) {
    std::string error;
    EXPECT_EQ(FontRaster::Load("/nonexistent/font.ttf", error), nullptr);
    EXPECT_FALSE(error.empty());
    // Cleared so that the first failure's message cannot satisfy the second check.
    error.clear();
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::filesystem::path text = std::filesystem::temp_directory_path() / ("pw-not-a-font-" + std::to_string(::getpid()));
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens it.
    std::ofstream(text) << "this is not a TrueType font, only some text";
    EXPECT_EQ(FontRaster::Load(text.string(), error), nullptr);
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(text);
}

}  // namespace
}  // namespace pw
