// The save-file envelope: exact bytes, the length prefix, and crash-safe replacement.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/durable_write.h"
#include "game/foundation/save_file.h"
#include "tests/game/foundation/test_support.h"
#include "tests/support/save_printers.h"

namespace pw {
namespace {

// Pins the bytes that EncodeSaveFile puts around a text, checks that ParseSaveFile takes them
// apart again, and tests how WriteSaveFile replaces a file on disk. The envelope tests stay in
// memory: a 17-byte header, a record byte with a four-byte id, the length prefix, the text and one
// end byte. The write tests each work in a temporary folder and compare the whole file with the
// encoder's output, after repeated saves, competing threads and a killed process.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: as a negative char, a byte from 0x80 up would give a negative
    // index into digits.
    for (const unsigned char b : bytes) {
        // The space goes between bytes only, so n bytes give 3n - 1 characters.
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// One record byte, then four 32-bit numbers stored low byte first: 1, -1, 1 and 0.
const std::string kHeaderHex = "00 01 00 00 00 FF FF FF FF 01 00 00 00 00 00 00 00";

TEST(SaveFileEnvelope, ThirtySixByteTextMakesTheExactSixtyByteFile) {
    const std::string text = R"({"dispenserLevels":[2,3,0,1,0,0,17]})";
    ASSERT_EQ(text.size(), 36u);
    const std::string bytes = EncodeSaveFile(text);
    ASSERT_EQ(bytes.size(), 60u);
    // The 17 header bytes, the record byte, its four-byte id and a one-byte length (0x24 = 36) put
    // the text at offset 23. With 36 bytes of text and the end byte that makes 60.
    EXPECT_EQ(Hex(bytes.substr(0, 23)), kHeaderHex + " 06 01 00 00 00 24");
    EXPECT_EQ(bytes.substr(23, 36), text);
    EXPECT_EQ(Hex(bytes.substr(59)), "0B");

    const SaveFileParse parse = ParseSaveFile(bytes);
    EXPECT_EQ(parse.fault, SaveFault::kNone);
    EXPECT_EQ(parse.text, text);
}

TEST(SaveFileEnvelope, LengthPrefixIsSevenBitsPerByteLowFirst) {
    // The lengths sit on both sides of each step to a longer prefix. 200 is 1 x 128 + 72: the low
    // part 72 is written first with the top bit set to say that more follows (C8), then 01.
    const struct {
        std::size_t length;
        const char* prefix;
    } cases[] = {
        {0, "00"},          {127, "7F"},          {128, "80 01"},
        {200, "C8 01"},     {16383, "FF 7F"},     {16384, "80 80 01"},
        {300000, "E0 A7 12"},
    };
    for (const auto& c : cases) {
        const std::string text(c.length, 'x');
        const std::string bytes = EncodeSaveFile(text);
        const std::string expected = c.prefix;
        // Recovers the byte count from the hex text: "80 01" has 5 characters, and (5 + 1) / 3 =
        // 2.
        const std::size_t prefixBytes = (expected.size() + 1) / 3;
        EXPECT_EQ(Hex(bytes.substr(22, prefixBytes)), expected) << c.length;
        EXPECT_EQ(bytes.size(), 22 + prefixBytes + c.length + 1) << c.length;
        const SaveFileParse parse = ParseSaveFile(bytes);
        EXPECT_EQ(parse.fault, SaveFault::kNone) << c.length;
        EXPECT_EQ(parse.text.size(), c.length);
    }
}

TEST(SaveFileEnvelope, FiveBytePrefixIsTheLongestAccepted) {
    // The length written in five bytes: not minimal, but a valid 7-bit encoding.
    const std::string text = R"({"cornAmount":[150],"collectedCorn":1})";
    const std::string bytes = EncodeSaveFile(text);
    // The text is 38 bytes long, so the prefix is A6 80 80 80 00: three bytes that add nothing and
    // a last one without the top bit. This works only while the text is shorter than 128 bytes.
    std::string prefix = {static_cast<char>(0x80 | text.size()), '\x80', '\x80', '\x80', '\x00'};
    const std::string longForm = bytes.substr(0, 22) + prefix + text + "\x0B";
    const SaveFileParse parse = ParseSaveFile(longForm);
    EXPECT_EQ(parse.fault, SaveFault::kNone);
    EXPECT_EQ(parse.text, text);

    // With its top bit set the fifth byte asks for a sixth. The length would still be 38, but the
    // parser must refuse the prefix for its size alone.
    prefix.back() = '\x80';
    const std::string sixBytes = bytes.substr(0, 22) + prefix + std::string(1, '\0') + text + "\x0B";
    EXPECT_EQ(ParseSaveFile(sixBytes).fault, SaveFault::kLengthTooLong);
}

TEST(SaveFileEnvelope, Utf8Check) {
    EXPECT_TRUE(IsValidUtf8("plain \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8D\xBF"));
    // In order: a byte that UTF-8 never uses, a lead byte with nothing after it, two overlong
    // forms, the surrogate U+D800, U+110000 just past the last code point, a lone continuation
    // byte, and a three-byte sequence cut after two.
    const char* invalid[] = {"\xFF", "\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                             "\x80", "\xE2\x82"};
    for (const char* text : invalid) EXPECT_FALSE(IsValidUtf8(text)) << Hex(text);
}

TEST(SaveFileWrite, SavingTwiceLeavesOnlyTheSecondState) {
    test::TempFolder folder;
    const std::string path = folder.File("LevelData.qrvs");
    // The first save is much longer than the second, so writing over it without shortening the
    // file would leave old bytes at the end.
    ASSERT_TRUE(WriteSaveFile(path, std::string(500, 'a')));
    ASSERT_TRUE(WriteSaveFile(path, "{}"));
    EXPECT_EQ(test::ReadBytes(path), EncodeSaveFile("{}"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.str())) ++files;
    EXPECT_EQ(files, 1u);  // no temporary file left behind
}

TEST(SaveFileWrite, UnwritableFolderIsALoggedFailure) {
    test::TempFolder folder;
    // The parent folder does not exist, and the save must fail rather than create it.
    const std::string path = folder.File("missing-folder/Board.qrvs");
    test::LogCapture log;
    EXPECT_FALSE(WriteSaveFile(path, "{}"));
    const std::string logged = log.Take();
    EXPECT_NE(logged.find("[error]"), std::string::npos) << logged;
    EXPECT_NE(logged.find(path), std::string::npos) << logged;
}

// The browser build copies its data folder to the page's storage when it hears of a save: a
// complete save is announced once, with its path, and a failed one never.
TEST(SaveFileWrite, AWrittenSaveIsAnnouncedAndAFailedOneIsNot) {
    test::TempFolder folder;
    std::vector<std::string> heard;
    SetDurableWriteListener([&](const std::filesystem::path& file) { heard.push_back(file.string()); });
    const std::string path = folder.File("Board.qrvs");
    EXPECT_TRUE(WriteSaveFile(path, "{}"));
    test::LogCapture log;
    EXPECT_FALSE(WriteSaveFile(folder.File("missing-folder/Board.qrvs"), "{}"));
    // The listener holds a reference to heard, so it must be replaced before the vector goes out
    // of scope.
    SetDurableWriteListener({});
    EXPECT_EQ(heard, std::vector<std::string>{path});
}

// Two writers of one file (two programs on one folder once did this) each write through a
// temporary file of their own: none fails on the other's rename, and no temporary is left.
TEST(SaveFileWrite, ConcurrentWritersOfOneFileNeverTripOverEachOther) {
    test::TempFolder folder;
    const std::string path = folder.File("IncomeUpgrade.qrvs");
    std::atomic<int> failures{0};
    auto writer = [&](const std::string& text) {
        for (int i = 0; i < 300; ++i) failures += WriteSaveFile(path, text) ? 0 : 1;
    };
    test::LogCapture log;
    std::thread a(writer, R"({"level":1})");
    std::thread b(writer, R"({"level":2})");
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0) << log.Take();
    const std::string bytes = test::ReadBytes(path);
    // Either thread may finish last, so both texts are acceptable, but not a mixture of them.
    EXPECT_TRUE(bytes == EncodeSaveFile(R"({"level":1})") || bytes == EncodeSaveFile(R"({"level":2})"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.str())) ++files;
    EXPECT_EQ(files, 1u);
}

// A process killed at any moment of a save leaves a complete old or new file, never a torn one.
TEST(SaveFileWrite, KillDuringSaveLeavesACompleteFile) {
    test::TempFolder folder;
    const std::string path = folder.File("DispensersData.qrvs");
    const std::string first = R"({"dispenserLevels":[1,0,0,0,0,0]})";
    // Over 6000 bytes against a few dozen in the first text, so a partly written file matches
    // neither.
    const std::string second = "{\"cornAmount\":[" + std::string(6000, '1') + "],\"collectedCorn\":3}";
    // Saved before the first fork, so a complete file exists even if the child dies before
    // finishing any save.
    ASSERT_TRUE(WriteSaveFile(path, first));
    const std::string firstBytes = EncodeSaveFile(first);
    const std::string secondBytes = EncodeSaveFile(second);

    // The fixed seed repeats the same pauses on each run, though the point a save has reached when
    // the kill arrives still varies.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> pauseMicros(0, 4000);
    for (int round = 0; round < 30; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child saves both texts in turn until it is killed. Should it ever finish, it
            // leaves through _exit, so it never runs the parent's remaining rounds or destructors.
            for (int i = 0; i < 1000000; ++i) WriteSaveFile(path, i % 2 == 0 ? second : first);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(pauseMicros(random)));
        ::kill(child, SIGKILL);
        // The kill does not wait for the child to end. Only after waitpid is it certain that no
        // save is still running when the file is read.
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string bytes = test::ReadBytes(path);
        ASSERT_TRUE(bytes == firstBytes || bytes == secondBytes)
            << "round " << round << ": torn file of " << bytes.size() << " bytes";
    }
}

}  // namespace
}  // namespace pw
