// Files replaced together: the journal's form, a group a crash cut short completed on the next
// load, and the stored settings with the files staged beside them under sudden death.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/atomic_file.h"
#include "engine/platform/file_group.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "tests/engine/platform/temp_dir.h"

namespace pw {
namespace {

// A failed read becomes text in angle brackets, such as "<missing>", so a comparison against
// expected contents fails with the reason showing instead of an empty optional being dereferenced.
std::string Contents(const std::filesystem::path& path) {
    const FileReadResult read = ReadWholeFile(path);
    return read.bytes.value_or("<" + (read.missing ? std::string("missing") : read.error) + ">");
}

TEST(FileGroup, AJournalReadsBackAsWrittenAndAnythingElseIsRefused) {
    // The three bodies cover a newline inside the bytes, no bytes at all, and a leading NUL. The
    // last needs its explicit length of 3, since a string built from the bare literal would stop
    // at the NUL and be empty.
    const std::vector<GroupFile> files{{"a.qrvs", "one\ntwo"}, {"b", ""}, {"prefs.json", std::string("\0x\n", 3)}};
    const std::string journal = FormatGroupJournal(files);
    const auto back = ParseGroupJournal(journal);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ((*back)[i].path, files[i].path);
        EXPECT_EQ((*back)[i].bytes, files[i].bytes);
    }
    // A journal of ours around a body of our choosing: the header's CRC fits, the body is the fault.
    auto withBody = [](const std::string& body) {
        // The header takes 32 characters (23 of text, 8 hex digits, a newline) and a terminator,
        // so 40 leaves room.
        char header[40];
        std::snprintf(header, sizeof header, "popworks-group 1 crc32=%08x\n", Crc32(body));
        return header + body;
    };
    // The control for the table below: a name, a size and that many bytes are accepted through the
    // same helper, so a refusal there comes from the body and not from the wrapping. "x\n2\ny",
    // for example, differs only in claiming two bytes where one is left.
    ASSERT_TRUE(ParseGroupJournal(withBody("x\n1\ny")));
    const struct {
        const char* why;
        std::string bytes;
    } refused[] = {
        {"empty", ""},
        {"cut short", journal.substr(0, journal.size() - 1)},
        {"a changed byte", journal.substr(0, journal.size() - 1) + "?"},
        {"another header", "popworks-prefs 1 crc32=00000000\n"},
        {"a name with a folder", withBody("../x\n1\ny")},
        {"a name that is a folder", withBody("..\n1\ny")},
        {"an empty name", withBody("\n1\ny")},
        {"a size past the end", withBody("x\n2\ny")},
        {"a size that is not a number", withBody("x\n-1\ny")},
        {"no size", withBody("x\n")},
    };
    for (const auto& c : refused) EXPECT_FALSE(ParseGroupJournal(c.bytes)) << c.why;
}

TEST(FileGroup, AGroupCutShortIsReadAsFinishedAndCompletedByTheNextLoad) {
    test::TempDir dir;
    ASSERT_EQ(WriteFileAtomically(dir / "Upgrade.qrvs", "old"), "");
    const std::string settings = FormatPrefsFile({{"Money", 60}});
    // What a kill right after the journal leaves: the journal, and every file still old.
    ASSERT_EQ(WriteFileAtomically(dir / kGroupJournalName,
                                  FormatGroupJournal({{dir / "prefs.json", settings}, {dir / "Upgrade.qrvs", "new"}})),
              "");
    EXPECT_EQ(PendingGroupContents(dir / "Upgrade.qrvs"), "new");
    EXPECT_EQ(ReadAsFinished(dir / "Upgrade.qrvs", 100).bytes, "new");
    EXPECT_EQ(Contents(dir / "Upgrade.qrvs"), "old") << "a reader changes nothing";

    // Constructing the settings finishes the group before any value is read: no prefs.json is on
    // disk yet, so the 60 can only come from the journal.
    PlayerPrefs loaded(dir.path());
    EXPECT_EQ(loaded.GetInt("Money"), 60);
    EXPECT_EQ(Contents(dir / "Upgrade.qrvs"), "new");
    EXPECT_EQ(Contents(dir / "prefs.json"), settings);
    EXPECT_FALSE(std::filesystem::exists(dir / kGroupJournalName));
}

TEST(FileGroup, ADamagedJournalIsKeptAsideAndTouchesNothing) {
    test::TempDir dir;
    ASSERT_EQ(WriteFileAtomically(dir / "Upgrade.qrvs", "old"), "");
    std::string journal = FormatGroupJournal({{dir / "Upgrade.qrvs", "new"}, {dir / "Board.qrvs", "new"}});
    // Changed after the checksum was computed, so the header no longer fits the body. Board.qrvs
    // does not exist beforehand, so its absence later shows that no part of the group was applied.
    journal.back() = 'X';
    ASSERT_EQ(WriteFileAtomically(dir / kGroupJournalName, journal), "");
    EXPECT_FALSE(PendingGroupContents(dir / "Upgrade.qrvs"));

    const FinishedGroup finished = FinishFileGroup(dir.path());
    EXPECT_NE(finished.error.find("damaged"), std::string::npos) << finished.error;
    EXPECT_EQ(finished.filesWritten, 0);
    EXPECT_EQ(Contents(dir / "Upgrade.qrvs"), "old");
    EXPECT_FALSE(std::filesystem::exists(dir / "Board.qrvs"));
    EXPECT_FALSE(std::filesystem::exists(dir / kGroupJournalName));
    std::string aside = (dir / kGroupJournalName).string() + ".damaged-1";
    EXPECT_EQ(Contents(aside), journal);
}

// A child sets the money, stages two files holding the same counter and flushes, in a loop, and
// is killed at random moments. Every load must find the three in agreement, no older than the
// last flush the child reported finished.
[[noreturn]] void StagingChild(const std::filesystem::path& dir, int reportFd) {
    Log::SetStderrEnabled(false);
    PlayerPrefs prefs(dir);
    // Carries on from what the last round left on disk, so the counter climbs across kills and the
    // parent can demand growth each round.
    std::int32_t n = prefs.GetInt("Money");
    for (;;) {
        ++n;
        prefs.SetInt("Money", n);
        prefs.Stage(dir / "Upgrade.qrvs", std::to_string(n));
        prefs.Stage(dir / "Board.qrvs", std::to_string(n));
        // _exit skips the exit handlers and buffered output copied from the test process by fork.
        // The codes 3 and 4 tell a failed flush from a failed report in the parent's status
        // message.
        if (!prefs.Flush()) _exit(3);
        // Sent only after the flush returned, which makes each reported number a lower bound for
        // what a load must find.
        if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(4);
    }
}

TEST(FileGroup, EveryKillLeavesTheSettingsAndTheStagedFilesOfOneMoment) {
    test::TempDir dir;
    Random random(20261231);
    std::int32_t previous = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            StagingChild(dir.path(), fds[1]);
        }
        // The parent's copy of the write end must go, or the draining loop below would never see
        // end of file and would hang.
        close(fds[1]);
        std::int32_t reported = 0, value = 0;
        // Blocks until the first flush is reported, so each round makes progress before the kill.
        ASSERT_EQ(read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        usleep(static_cast<useconds_t>(random.Range(0, 5000)));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        // Waits until the child is gone, so nothing is still writing when the files are loaded.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) reported = value;
        close(fds[0]);

        PlayerPrefs loaded(dir.path());
        const std::int32_t n = loaded.GetInt("Money");
        ASSERT_EQ(Contents(dir / "Upgrade.qrvs"), std::to_string(n));
        ASSERT_EQ(Contents(dir / "Board.qrvs"), std::to_string(n));
        EXPECT_GE(n, reported);
        // The child reports n before it starts on n + 1, so at most one flush can be unreported:
        // with 7 reported, a kill around the next flush leaves 7 or 8.
        EXPECT_LE(n, reported + 1);
        EXPECT_GT(n, previous);
        previous = n;
    }
}

}  // namespace
}  // namespace pw
