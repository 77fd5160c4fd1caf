// PlayerPrefs: reading, writing, durability against damaged files, and the flush policy.
#include "engine/platform/player_prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <vector>
#include <functional>
#include <limits>
#include <sstream>

#include "engine/platform/atomic_file.h"
#include "engine/platform/file_group.h"
#include "engine/platform/log.h"
#include "tests/engine/platform/temp_dir.h"
#include "tests/support/file_text.h"

namespace pw {
namespace {

using test::ReadText;

// Truncates and rewrites the file in place, so its inode number stays the same; the replacement
// tests below rely on that to play someone else editing a file. Binary mode keeps the bytes exact,
// and the temporary stream closes at the end of the statement, so the text can be read back at
// once.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A file in our format with a correct CRC around any body.
std::string WithHeader(const std::string& body) {
    // Eight hex digits and the closing zero; %08x pads small values, so the header has the same
    // length for any body.
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", Crc32(body));
    // The CRC covers the body only, not the header line or its line break.
    return std::string("popworks-prefs 1 crc32=") + crc + "\n" + body;
}

// GoogleTest builds a new fixture object for each test, so no test sees another's store. Stderr is
// muted because many of these tests provoke errors on purpose; LogCapture still receives the
// lines.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }

    // A store on disk holding Money = 1234 and Name = "Popper", in both copies.
    void WriteGoodStore() {
        PlayerPrefs prefs(dir.path());
        prefs.SetInt("Money", 1234);
        prefs.SetString("Name", "Popper");
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(prefs.Flush());
    }

    // Must stay declared before the two paths, whose initialisers use it.
    test::TempDir dir;
    std::filesystem::path mainFile = dir / "prefs.json";
    std::filesystem::path backupFile = dir / "prefs.json.bak";
};

TEST_F(PlayerPrefsTest, FreshStoreReadsZeroAndEmptyAndLogsNothing) {
    LogCapture capture;
    PlayerPrefs prefs(dir.path());
    EXPECT_EQ(prefs.GetInt("Money"), 0);
    EXPECT_EQ(prefs.GetString("Name"), "");
    // The second argument is what an absent key reads as; without it the result is 0 or an empty
    // text.
    EXPECT_EQ(prefs.GetInt("Money", 7), 7);
    EXPECT_FALSE(prefs.HasKey("Money"));
    EXPECT_EQ(prefs.ToJson(), "{}");
    EXPECT_FALSE(prefs.IsDirty());
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_FALSE(std::filesystem::exists(mainFile));  // nothing written until something changes
}

TEST_F(PlayerPrefsTest, ValuesSurviveIntoASecondInstance) {
    {
        PlayerPrefs prefs(dir.path());
        // Both ends of the 32-bit range must come back exactly.
        prefs.SetInt("Money", std::numeric_limits<std::int32_t>::min());
        prefs.SetInt("Level", std::numeric_limits<std::int32_t>::max());
        // Quotes and a line break need escaping in JSON; the two bytes C3 A9 are one UTF-8
        // character and must pass through unchanged.
        prefs.SetString("Name", "Pop \"corn\" \xc3\xa9\n");
        // Set and deleted before any flush, so the key must leave no trace on disk.
        prefs.SetInt("Gone", 1);
        prefs.DeleteKey("Gone");
        EXPECT_TRUE(prefs.IsDirty());
        EXPECT_TRUE(prefs.Flush());
        EXPECT_FALSE(prefs.IsDirty());
    }
    PlayerPrefs again(dir.path());
    EXPECT_EQ(again.GetInt("Money"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(again.GetInt("Level"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(again.GetString("Name"), "Pop \"corn\" \xc3\xa9\n");
    EXPECT_FALSE(again.HasKey("Gone"));
    // Keys come out in sorted order although Money was set before Level. The line break is
    // escaped, the accented letter is not.
    EXPECT_EQ(again.ToJson(), R"({"Level":2147483647,"Money":-2147483648,"Name":"Pop \"corn\" é\n"})");
    // One flush writes both copies, byte for byte the same.
    EXPECT_EQ(ReadText(mainFile), ReadText(backupFile));
}

// The temporary store dies at the end of its statement with no call to Flush, so only its
// destructor can have saved the 9.
TEST_F(PlayerPrefsTest, DestructionFlushesUnsavedChanges) {
    { PlayerPrefs(dir.path()).SetInt("Money", 9); }
    EXPECT_EQ(PlayerPrefs(dir.path()).GetInt("Money"), 9);
}

TEST_F(PlayerPrefsTest, KeysHaveOneTypeAtATime) {
    PlayerPrefs prefs(dir.path());
    prefs.SetString("Key", "12");
    EXPECT_EQ(prefs.GetInt("Key", -1), -1);  // a text is not an integer
    // Setting a key replaces its value and its type together; reading it as the other type gives
    // the caller's default, with no conversion in either direction.
    prefs.SetInt("Key", 12);
    EXPECT_EQ(prefs.GetString("Key", "none"), "none");
    EXPECT_EQ(prefs.GetInt("Key"), 12);
    EXPECT_TRUE(prefs.HasKey("Key"));
}

TEST_F(PlayerPrefsTest, DeleteAllIsStoredToo) {
    WriteGoodStore();
    {
        PlayerPrefs prefs(dir.path());
        // The emptied store is written when the scope ends. The next load must accept it as a good
        // store and not bring Money back from an older backup.
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("Money"));
    }
    LogCapture capture;
    PlayerPrefs again(dir.path());
    EXPECT_FALSE(again.HasKey("Money"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(PlayerPrefsTest, InvalidUtf8IsReplacedSoMemoryAndDiskAgree) {
    LogCapture capture;
    PlayerPrefs prefs(dir.path());
    // The byte FF cannot occur in UTF-8. It becomes U+FFFD (EF BF BD) as the value is set, so the
    // game reads the same text before the flush as after a reload.
    prefs.SetString("Name", "ab\xff");
    EXPECT_EQ(prefs.GetString("Name"), "ab\xef\xbf\xbd");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "UTF-8"));
    prefs.Flush();
    EXPECT_EQ(PlayerPrefs(dir.path()).GetString("Name"), "ab\xef\xbf\xbd");
}

// Each way the main file can be damaged: the last good copy is used, the fault is logged with the
// file's name, the damaged file is kept aside and the main file is put back on the next flush.
TEST_F(PlayerPrefsTest, DamagedMainFileFallsBackToTheLastGoodCopy) {
    struct Case {
        const char* name;
        std::string (*damage)(const std::string& good);
        // A piece of the logged error that names this kind of damage, so each case must be caught
        // by the intended check.
        const char* fault;
    };
    // Cutting 5 bytes off the end leaves the header whole, so the CRC catches it; keeping only the
    // first 10 bytes breaks the header itself. The cases built by WithHeader carry a matching CRC,
    // so only the checks on the content can refuse them: 2147483648, for example, is one more than
    // a 32-bit integer can hold.
    const Case cases[] = {
        {"truncated", [](const std::string& good) { return good.substr(0, good.size() - 5); }, "CRC mismatch"},
        {"cut in the header", [](const std::string& good) { return good.substr(0, 10); }, "header"},
        {"flipped byte",
         [](const std::string& good) {
             std::string bad = good;
             // Flips a single bit inside the body; the length and the header stay as they were, so
             // only the CRC can tell.
             bad[bad.size() - 4] ^= 0x01;
             return bad;
         },
         "CRC mismatch"},
        {"garbage", [](const std::string&) { return std::string("\x7f" "ELF\0\xff garbage\n", 15); }, "header"},
        {"empty", [](const std::string&) { return std::string(); }, "empty"},
        {"right CRC, wrong types", [](const std::string&) { return WithHeader(R"({"Money": 1.5})"); },
         "\"Money\" holds neither"},
        {"right CRC, not JSON", [](const std::string&) { return WithHeader("{\"Money\": "); }, "not valid JSON"},
        {"right CRC, an array", [](const std::string&) { return WithHeader("[1, 2]"); }, "not a JSON object"},
        {"too big for 32 bits", [](const std::string&) { return WithHeader(R"({"Money": 2147483648})"); },
         "neither a 32-bit integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts in an empty folder; a damaged file kept from the case before would take
        // the name ending in -1 that is expected below.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        WriteGoodStore();
        const std::string damaged = c.damage(ReadText(mainFile));
        // Only the main file is damaged; the backup from WriteGoodStore stays good.
        WriteText(mainFile, damaged);
        {
            // Must exist before the store, which loads and logs in its constructor.
            LogCapture capture;
            PlayerPrefs prefs(dir.path());
            EXPECT_EQ(prefs.GetInt("Money"), 1234);
            EXPECT_EQ(prefs.GetString("Name"), "Popper");
            EXPECT_TRUE(capture.ContainsAll(LogLevel::Error, {mainFile.string(), "damaged", c.fault}));
            EXPECT_TRUE(capture.ContainsAll(LogLevel::Warning, {"last good copy", backupFile.string()}));
            // The kept file holds the damaged bytes unchanged.
            EXPECT_EQ(ReadText(dir / "prefs.json.damaged-1"), damaged);
        }
        // Nothing called Flush above: the recovered store wrote the main file back as it was
        // destroyed, so this second load finds nothing to report.
        LogCapture capture;
        PlayerPrefs repaired(dir.path());
        EXPECT_EQ(repaired.GetInt("Money"), 1234);
        EXPECT_TRUE(capture.Lines().empty());
    }
}

TEST_F(PlayerPrefsTest, MissingMainFileUsesTheBackup) {
    WriteGoodStore();
    // A backup without a main file is worth a warning, unlike a folder with neither, which is just
    // a fresh store.
    std::filesystem::remove(mainFile);
    LogCapture capture;
    PlayerPrefs prefs(dir.path());
    EXPECT_EQ(prefs.GetInt("Money"), 1234);
    EXPECT_TRUE(capture.ContainsAll(LogLevel::Warning, {"missing", "last good copy"}));
}

TEST_F(PlayerPrefsTest, DamagedWithNoBackupStartsEmptyButKeepsTheDamagedFile) {
    // The second round runs in the same folder, so its damaged file must take the next number,
    // damaged-2, and leave damaged-1 alone.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        WriteText(mainFile, "popworks-prefs 1 crc32=00000000\n{\"Money\": 5}");
        LogCapture capture;
        PlayerPrefs prefs(dir.path());
        EXPECT_EQ(prefs.GetInt("Money"), 0);
        EXPECT_FALSE(prefs.IsDirty());  // nothing is overwritten unless the game changes a key
        EXPECT_TRUE(capture.ContainsAll(LogLevel::Error, {mainFile.string(), "CRC mismatch"}));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "starting with empty settings"));
        EXPECT_TRUE(std::filesystem::exists(dir / ("prefs.json.damaged-" + std::to_string(round))));
        // The damaged file was moved, not copied, and the clean store writes no new one.
        EXPECT_FALSE(std::filesystem::exists(mainFile));
    }
}

TEST_F(PlayerPrefsTest, BothCopiesDamagedAreBothKeptAside) {
    WriteGoodStore();
    WriteText(mainFile, "junk");
    WriteText(backupFile, "more junk");
    LogCapture capture;
    PlayerPrefs prefs(dir.path());
    EXPECT_FALSE(prefs.HasKey("Money"));
    EXPECT_TRUE(capture.ContainsAll(LogLevel::Error, {backupFile.string(), "damaged"}));
    // Each copy is numbered under its own name, so both can end in -1.
    EXPECT_EQ(ReadText(dir / "prefs.json.damaged-1"), "junk");
    EXPECT_EQ(ReadText(dir / "prefs.json.bak.damaged-1"), "more junk");
}

TEST_F(PlayerPrefsTest, AFailedWriteIsLoggedAndKeepsTheChanges) {
    // A plain file sits where the store wants its folder, so nothing can be created below it,
    // whatever the user's rights.
    WriteText(dir / "blocker", "a file where the folder should be");
    LogCapture capture;
    PlayerPrefs prefs(dir / "blocker");
    prefs.SetInt("Money", 3);
    EXPECT_FALSE(prefs.Flush());
    // Still dirty, so a later flush can try again with the value kept in memory.
    EXPECT_TRUE(prefs.IsDirty());
    EXPECT_EQ(prefs.GetInt("Money"), 3);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot save"));
}

TEST_F(PlayerPrefsTest, FlushIfDueWritesOneSecondAfterTheFirstUnsavedChange) {
    PlayerPrefs prefs(dir.path());
    // With nothing to save this call only notes the time. The change that follows is counted from
    // it, so the write is due at 11.0 and 10.99 is still too early.
    prefs.FlushIfDue(10.0);
    prefs.SetInt("Money", 1);  // made after the frame that ended at 10.0
    prefs.FlushIfDue(10.5);
    prefs.SetInt("Money", 2);  // later changes do not push the write back
    prefs.FlushIfDue(10.99);
    EXPECT_TRUE(prefs.IsDirty());
    EXPECT_FALSE(std::filesystem::exists(mainFile));
    prefs.FlushIfDue(11.0);
    EXPECT_FALSE(prefs.IsDirty());
    EXPECT_EQ(PlayerPrefs(dir.path()).GetInt("Money"), 2);

    // The time is noted even when the store is clean. Otherwise the next change would count from
    // 11.0 and already be written at 20.9.
    prefs.FlushIfDue(20.0);  // clean: nothing to do, however late
    prefs.SetInt("Money", 3);
    prefs.FlushIfDue(20.9);
    EXPECT_TRUE(prefs.IsDirty());
    prefs.FlushIfDue(21.0);
    EXPECT_FALSE(prefs.IsDirty());
}

TEST_F(PlayerPrefsTest, FlushIfDueWithoutAnEarlierCallStartsTheWaitAtTheFirstCall) {
    PlayerPrefs prefs(dir.path());
    prefs.SetInt("Money", 1);
    // No earlier time is known, so the wait starts here at 5.0 and 5.5 is only half way.
    prefs.FlushIfDue(5.0);
    prefs.FlushIfDue(5.5);
    EXPECT_TRUE(prefs.IsDirty());
    prefs.FlushIfDue(3.0);  // the clock went back: the wait starts again from here
    prefs.FlushIfDue(3.9);
    EXPECT_TRUE(prefs.IsDirty());
    // One full second after the restart at 3.0, while 3.9 was not.
    prefs.FlushIfDue(4.0);
    EXPECT_FALSE(prefs.IsDirty());
}

TEST_F(PlayerPrefsTest, SettingTheSameValueDoesNotDirtyTheStore) {
    WriteGoodStore();
    PlayerPrefs prefs(dir.path());
    prefs.SetInt("Money", 1234);
    prefs.SetString("Name", "Popper");
    EXPECT_FALSE(prefs.IsDirty());
}

// Each file's inode, looked at between flushes: an atomic replace always gives the path a new one
// (the temporary file is made while the old one still exists), so an unchanged number means the
// file was not written.
class Replacements {
public:
    // The first look is taken here, so Since has something to compare with from its first call.
    explicit Replacements(std::vector<std::filesystem::path> files) : files_(std::move(files)) { Look(); }
    // The files replaced (or made, or removed) since the last look, by name, in the order given.
    std::string Since() {
        // Copied before Look overwrites the numbers; each call thus reports only what changed
        // since the call before it.
        const std::vector<ino_t> before = inodes_;
        Look();
        std::string out;
        for (size_t i = 0; i < files_.size(); ++i)
            if (inodes_[i] != before[i]) out += (out.empty() ? "" : " ") + files_[i].filename().string();
        return out;
    }

private:
    void Look() {
        inodes_.clear();
        for (const auto& file : files_) {
            struct stat info {};
            // A missing file counts as 0, so making or removing one shows up as a change too.
            inodes_.push_back(::stat(file.c_str(), &info) == 0 ? info.st_ino : 0);
        }
    }
    std::vector<std::filesystem::path> files_;
    std::vector<ino_t> inodes_;
};

TEST_F(PlayerPrefsTest, AFlushLeavesOutOnlyFilesThatAlreadyHoldTheirBytes) {
    // A flush writes every file whose bytes differ from what is on disk, at once; it may leave
    // out a file that already holds them, as this store wrote it and nobody changed it since.
    const std::filesystem::path save = dir / "Board.qrvs";
    PlayerPrefs prefs(dir.path());
    Replacements files({mainFile, backupFile, save});
    // Opens a second store on the same folder, so it sees what a restart would read and not what
    // prefs holds in memory. Money 1 and a save of A give "1A".
    auto onDisk = [&] { return std::to_string(PlayerPrefs(dir.path()).GetInt("Money")) + ReadText(save); };
    struct Step {
        const char* what;
        std::function<void()> change;
        // File names in the order given to Replacements, with a space between them; empty when no
        // file may be written.
        const char* replaced;
        const char* stored;  // money and the save as a new store reads them
    } steps[] = {
        {"first flush", [&] { prefs.SetInt("Money", 1); prefs.Stage(save, "A"); }, "prefs.json prefs.json.bak Board.qrvs", "1A"},
        {"money and the same save", [&] { prefs.SetInt("Money", 2); prefs.Stage(save, "A"); }, "prefs.json prefs.json.bak", "2A"},
        {"the same save alone", [&] { prefs.Stage(save, "A"); }, "", "2A"},
        {"money changed and back", [&] { prefs.SetInt("Money", 5); prefs.SetInt("Money", 2); }, "", "2A"},
        {"back to an earlier value", [&] { prefs.SetInt("Money", 1); }, "prefs.json prefs.json.bak", "1A"},
        {"a new save, the same money", [&] { prefs.Stage(save, "B"); }, "Board.qrvs", "1B"},
        {"a save back to earlier bytes", [&] { prefs.Stage(save, "A"); }, "Board.qrvs", "1A"},
        // Moved, not removed: a removed file's inode number may come straight back.
        {"the main file moved away by someone",
         [&] { std::filesystem::rename(mainFile, dir / "moved"); prefs.SetInt("Money", 3); prefs.SetInt("Money", 1); },
         "prefs.json", "1A"},
        {"the backup rewritten in place by someone",
         [&] { WriteText(backupFile, "junk"); prefs.SetInt("Money", 3); prefs.SetInt("Money", 1); }, "prefs.json.bak", "1A"},
        {"the save rewritten in place with the same bytes",
         [&] { WriteText(save, "A"); prefs.Stage(save, "A"); }, "Board.qrvs", "1A"},
    };
    // The steps share one store and one folder, so each starts from what the last one left and
    // their order matters. Files are compared with what is on disk now, not with older states:
    // going from A to B and back to A writes the save again.
    for (const Step& step : steps) {
        step.change();
        // A flush that finds every file up to date still succeeds and leaves the store clean.
        EXPECT_TRUE(prefs.Flush()) << step.what;
        EXPECT_FALSE(prefs.IsDirty()) << step.what;
        // Called exactly once a step, since each call moves the starting point. In the last step
        // the save holds the right bytes but is replaced all the same, because the store was not
        // the last to write it.
        EXPECT_EQ(files.Since(), step.replaced) << step.what;
        EXPECT_EQ(onDisk(), step.stored) << step.what;
        // Holds even when just one of the two was replaced, so the rewritten copy must match the
        // one left alone.
        EXPECT_EQ(ReadText(backupFile), ReadText(mainFile)) << step.what;
        // The group's journal must not outlive a finished flush.
        EXPECT_FALSE(std::filesystem::exists(dir / kGroupJournalName)) << step.what;
    }
}

TEST_F(PlayerPrefsTest, AfterAFailedFlushEveryFileIsWrittenAgain) {
    // Files of one flush that were written before another failed are not trusted to hold their
    // bytes: once the fault is mended, the whole state goes to disk again.
    WriteText(dir / "blocker", "a file where a folder should be");
    PlayerPrefs prefs(dir.path());
    Replacements files({mainFile, backupFile});
    prefs.SetInt("Money", 1);
    ASSERT_TRUE(prefs.Flush());
    // The result is dropped on purpose: the call moves the starting point past the good flush.
    files.Since();
    prefs.SetInt("Money", 2);
    // The path runs through a plain file, so this save cannot be written.
    prefs.Stage(dir / "blocker" / "Board.qrvs", "A");
    EXPECT_FALSE(prefs.Flush());
    EXPECT_EQ(files.Since(), "prefs.json prefs.json.bak") << "the settings' own folder was written";
    std::filesystem::remove(dir / "blocker");
    std::filesystem::create_directory(dir / "blocker");
    // Nothing is set or staged again: the store itself must have kept both the money and the save
    // from the failed flush.
    EXPECT_TRUE(prefs.Flush());
    // Both already hold Money = 2 from the failed flush, yet they are written once more.
    EXPECT_EQ(files.Since(), "prefs.json prefs.json.bak");
    EXPECT_EQ(ReadText(dir / "blocker" / "Board.qrvs"), "A");
    EXPECT_EQ(PlayerPrefs(dir.path()).GetInt("Money"), 2);
}

TEST_F(PlayerPrefsTest, CurrentIsTheInstalledStore) {
    {
        PlayerPrefs prefs(dir.path());
        // A plain pointer is only borrowed; prefs still belongs to this scope.
        PlayerPrefs::SetCurrent(&prefs);
        PlayerPrefs::Current().SetInt("Money", 77);
        EXPECT_EQ(prefs.GetInt("Money"), 77);
    }  // a destroyed store uninstalls itself
    // A unique_ptr hands the store over to PlayerPrefs. It reads the 77 that the first store saved
    // on destruction.
    PlayerPrefs::SetCurrent(std::make_unique<PlayerPrefs>(dir.path()));
    EXPECT_EQ(PlayerPrefs::Current().GetInt("Money"), 77);
    PlayerPrefs::SetCurrent(nullptr);  // drops the owned one

    LogCapture capture;
    // With nothing installed, Current still returns a usable store. It has no file path, and its
    // Flush reports success although there is nowhere to write.
    PlayerPrefs& fallback = PlayerPrefs::Current();
    EXPECT_TRUE(fallback.FilePath().empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "in-memory store"));
    fallback.SetInt("Money", 1);
    EXPECT_TRUE(fallback.Flush());
}

TEST(PrefsParse, AcceptsWhatTheStoreWrites) {
    // The spaces after the colons and the comma are not what ToJson writes; the parser takes any
    // valid JSON layout as long as the CRC matches these exact bytes.
    PrefsParseResult result = ParsePrefsFile(WithHeader(R"({"A": -1, "B": "x"})"));
    // An ASSERT, because the lines below dereference the values.
    ASSERT_TRUE(result.values) << result.fault;
    EXPECT_EQ(std::get<std::int32_t>(result.values->at("A")), -1);
    EXPECT_EQ(std::get<std::string>(result.values->at("B")), "x");
    EXPECT_FALSE(ParsePrefsFile("popworks-prefs 2 crc32=00000000\n{}").values);
}

// The well-known check value of the common CRC-32 for the digits 1 to 9. Another polynomial or
// starting value would fail here, and would make stores already on disk look damaged.
TEST(Crc32, MatchesTheStandardCheckValue) { EXPECT_EQ(Crc32("123456789"), 0xCBF43926u); }

}  // namespace
}  // namespace pw
