// PlayerPrefs under sudden death: a child process rewrites the store in a loop and is killed at
// random moments. Every time, a fresh load must find a good file whose keys all hold the same
// counter, no older than the last flush the child reported as finished.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "tests/engine/platform/temp_dir.h"

namespace pw {
namespace {

constexpr int kKeys = 8;

std::string Key(int i) { return "Key" + std::to_string(i); }

[[noreturn]] void WriterChild(const std::filesystem::path& dir, int reportFd) {
    Log::SetStderrEnabled(false);
    PlayerPrefs prefs(dir);
    std::int32_t n = prefs.GetInt(Key(0));
    for (;;) {
        ++n;
        for (int i = 0; i < kKeys; ++i) prefs.SetInt(Key(i), n);
        prefs.SetString("Text", std::to_string(n));
        if (!prefs.Flush()) _exit(3);
        if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(4);
    }
}

// Reads every counter the child reported; returns the last one (0 when none).
std::int32_t LastReported(int fd) {
    std::int32_t last = 0, value = 0;
    while (read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
    return last;
}

TEST(PlayerPrefsKill, EveryKillLeavesAGoodConsistentStore) {
    test::TempDir dir;
    Random random(20261222);
    std::int32_t previous = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            WriterChild(dir.path(), fds[1]);
        }
        close(fds[1]);
        // Wait for one finished flush so the kill lands inside the write loop, then a random moment.
        std::int32_t first = 0;
        ASSERT_EQ(read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        usleep(static_cast<useconds_t>(random.Range(0, 5000)));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        const std::int32_t reported = std::max(first, LastReported(fds[0]));
        close(fds[0]);

        LogCapture capture;
        PlayerPrefs loaded(dir.path());
        EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front().text;
        const std::int32_t n = loaded.GetInt(Key(0));
        for (int i = 1; i < kKeys; ++i) ASSERT_EQ(loaded.GetInt(Key(i)), n) << Key(i);
        EXPECT_EQ(loaded.GetString("Text"), std::to_string(n));
        // The child may have finished one more flush before it could report it.
        EXPECT_GE(n, reported);
        EXPECT_LE(n, reported + 1);
        EXPECT_GT(n, previous);
        previous = n;
    }
}

}  // namespace
}  // namespace pw
