// Log lines' colour mark-up: stripped for pipes, files and the browser's console, turned into ANSI
// colours for a terminal that takes them; anything that is not a well-formed colour tag stays.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/log.h"
#include "engine/platform/log_markup.h"

namespace pw {
namespace {

TEST(LogMarkup, ColourTagsAreStrippedOrTurnedIntoTerminalColours) {
    struct Case {
        const char* line;
        const char* plain;
        const char* ansi;
    } cases[] = {
        {"<color=#FFB347>[OV Mediation] Banner Impression validated</color>", "[OV Mediation] Banner Impression validated",
         "\x1b[38;2;255;179;71m[OV Mediation] Banner Impression validated\x1b[39m"},
        {"<color=red>lost</color> and <color=#00FF0080>found</color>", "lost and found",
         "\x1b[38;2;255;80;80mlost\x1b[39m and \x1b[38;2;0;255;0mfound\x1b[39m"},
        // Nested: closing the inner colour goes back to the outer one.
        {"<color=#0000FF>a<color=#FF0000>b</color>c</color>", "abc",
         "\x1b[38;2;0;0;255ma\x1b[38;2;255;0;0mb\x1b[38;2;0;0;255mc\x1b[39m"},
        // Unclosed: the line still ends in the terminal's own colour.
        {"<color=#102030>open", "open", "\x1b[38;2;16;32;48mopen\x1b[39m"},
        // Not colour tags: kept as the text they are.
        {"a <b>bold</b> 1 < 2 <color=#12>x <color=nosuch>y <color=#ZZZZZZ>", "a <b>bold</b> 1 < 2 <color=#12>x <color=nosuch>y <color=#ZZZZZZ>",
         "a <b>bold</b> 1 < 2 <color=#12>x <color=nosuch>y <color=#ZZZZZZ>"},
        {"a stray </color> close", "a stray  close", "a stray  close"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StripLogMarkup(c.line), c.plain) << c.line;
        EXPECT_EQ(AnsiLogMarkup(c.line), c.ansi) << c.line;
    }
}

TEST(LogMarkup, OnlyATerminalThatTakesColourGetsColours) {
    EXPECT_TRUE(TerminalTakesColour(true, nullptr, "xterm-256color"));
    EXPECT_TRUE(TerminalTakesColour(true, "", "xterm")) << "an empty NO_COLOR asks for nothing";
    EXPECT_FALSE(TerminalTakesColour(false, nullptr, "xterm")) << "a pipe or a file";
    EXPECT_FALSE(TerminalTakesColour(true, "1", "xterm"));
    EXPECT_FALSE(TerminalTakesColour(true, nullptr, "dumb"));
    EXPECT_FALSE(TerminalTakesColour(true, nullptr, nullptr));
}

// The file sink is never a terminal: it keeps the words, not the mark-up; subscribers (the
// on-screen console) still get the line as it was written.
TEST(LogMarkup, TheFileSinkWritesPlainTextAndSubscribersGetTheMarkup) {
    const std::string path = ::testing::TempDir() + "log_markup_test.log";
    std::remove(path.c_str());
    ASSERT_TRUE(Log::OpenFile(path));
    LogCapture capture;
    Log::Info("<color=#FF9EC7>[OV MMP] Initialization started</color>");
    Log::CloseFile();
    std::FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buffer[256] = {};
    ASSERT_NE(std::fgets(buffer, sizeof buffer, f), nullptr);
    std::fclose(f);
    std::remove(path.c_str());
    EXPECT_STREQ(buffer, "[info] [OV MMP] Initialization started\n");
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "<color=#FF9EC7>[OV MMP]"));
}

}  // namespace
}  // namespace pw
