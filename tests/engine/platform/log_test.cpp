// The log: captures, the minimum level, the file sink and subscriptions from any thread.
#include "engine/platform/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/engine/platform/temp_dir.h"

namespace pw {
namespace {

// Keeps the test output quiet and restores the defaults afterwards.
class LogTest : public ::testing::Test {
protected:
    // Only stderr goes quiet: captures, subscribers and the file sink still get their lines, which
    // the tests depend on.
    void SetUp() override { Log::SetStderrEnabled(false); }
    // The log's settings are static and outlive a test, so a raised level or an open file would
    // leak into the next one.
    void TearDown() override {
        Log::SetStderrEnabled(true);
        Log::SetMinLevel(LogLevel::Info);
        Log::CloseFile();
    }
};

TEST_F(LogTest, CaptureRecordsLinesOnlyWhileAlive) {
    Log::Info("before");
    {
        LogCapture capture;
        Log::Info("money is 5");
        Log::Warning("low on corn");
        Log::Error("the machine broke");
        EXPECT_TRUE(capture.Contains(LogLevel::Info, "money"));
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "corn"));
        EXPECT_FALSE(capture.Contains(LogLevel::Info, "corn"));  // the level must match too
        EXPECT_TRUE(capture.ContainsAll(LogLevel::Error, {"machine", "broke"}));
        EXPECT_FALSE(capture.Contains(LogLevel::Info, "before"));
        EXPECT_EQ(capture.Lines().size(), 3u);
        capture.Clear();
        EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    }
    // A new capture starts empty, whatever was logged while an earlier one was alive.
    LogCapture later;
    EXPECT_TRUE(later.Lines().empty());
}

TEST_F(LogTest, MinimumLevelDropsLowerLines) {
    LogCapture capture;
    Log::SetMinLevel(LogLevel::Warning);
    Log::Info("hidden");
    Log::Warning("shown");
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "hidden"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "shown"));
}

TEST_F(LogTest, ParsesLevelNames) {
    EXPECT_EQ(ParseLogLevel("ERROR"), LogLevel::Error);
    EXPECT_EQ(ParseLogLevel("warning"), LogLevel::Warning);
    EXPECT_EQ(ParseLogLevel("Info"), LogLevel::Info);
    // An unknown name gives no level at all rather than a default; the case of a known name does
    // not matter.
    EXPECT_EQ(ParseLogLevel("verbose"), std::nullopt);
}

TEST_F(LogTest, FileSinkAppendsLines) {
    test::TempDir dir;
    ASSERT_TRUE(Log::OpenFile(dir / "game.log"));
    Log::Warning("written down");
    // Closed before the next line is logged, to show that a closed sink takes nothing more.
    Log::CloseFile();
    Log::Info("not written");
    std::ifstream in(dir / "game.log");
    std::stringstream text;
    text << in.rdbuf();
    // The whole file is compared, so this also fixes the line format: level in brackets, a space,
    // the text and a newline.
    EXPECT_EQ(text.str(), "[warning] written down\n");
}

// Text from outside (a country code from a server, say) can hold anything: it must not forge a
// line, reach the terminal as an escape sequence or cut the line short.
TEST_F(LogTest, ControlCharactersInALineAreWrittenOut) {
    struct Case {
        std::string text, written;
    };
    const Case cases[] = {
        {"US\n[error] forged", "US\\n[error] forged"},
        {"a\r\nb", "a\\r\\nb"},
        {std::string("cut\0here", 8), "cut\\x00here"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"del\x7f", "del\\x7f"},
        {"c1 \xC2\x9B" "31m", "c1 \\u009b31m"},
        {"caf\xC3\xA9 \xF0\x9F\x8D\xBF", "caf\xC3\xA9 \xF0\x9F\x8D\xBF"},  // printable characters stay
        {"status :\n\tATT : False\tx", "status :\n\tATT : False\tx"},  // a message's own indented lines stay
        {"trailing\n", "trailing\\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeControlCharacters(c.text), c.written);

    test::TempDir dir;
    ASSERT_TRUE(Log::OpenFile(dir / "game.log"));
    LogCapture capture;
    static constexpr char kFromAServer[] = "Localisation found : {US\n[error] forged\0 ; \x1b[2J}";
    Log::Warning(std::string(kFromAServer, sizeof kFromAServer - 1));
    Log::CloseFile();
    std::ifstream in(dir / "game.log");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[warning] Localisation found : {US\\n[error] forged\\x00 ; \\x1b[2J}\n");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "Localisation found : {US\\n[error] forged\\x00 ; \\x1b[2J}");
}

TEST_F(LogTest, FileSinkThatCannotOpenIsReported) {
    LogCapture capture;
    EXPECT_FALSE(Log::OpenFile("/nonexistent-folder/game.log"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "/nonexistent-folder/game.log"));
}

TEST_F(LogTest, SubscriberGetsLinesUntilUnsubscribed) {
    std::vector<std::pair<LogLevel, std::string>> seen;
    const Log::Token token = Log::Subscribe([&](LogLevel level, std::string_view text) {
        // The text is copied because a string_view does not own its characters and may not outlive
        // the call.
        seen.emplace_back(level, std::string(text));
    });
    EXPECT_NE(token, 0u);
    Log::Error("one");
    Log::Unsubscribe(token);
    Log::Error("two");
    Log::Unsubscribe(token);  // twice is harmless
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, LogLevel::Error);
    EXPECT_EQ(seen[0].second, "one");
}

TEST_F(LogTest, SubscribersReceiveLinesFromOtherThreads) {
    // Callbacks run on the threads that log, so what they share with the test has to be atomic.
    std::atomic<int> count{0};
    std::atomic<bool> sawOtherThread{false};
    const auto mainThread = std::this_thread::get_id();
    const Log::Token token = Log::Subscribe([&](LogLevel, std::string_view text) {
        if (text.starts_with("worker")) ++count;
        if (std::this_thread::get_id() != mainThread) sawOtherThread = true;
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < 250; ++i) Log::Info("worker " + std::to_string(t));
        });
    // Joining before Unsubscribe lets every line be delivered first: 4 threads of 250 lines make
    // the 1000.
    for (auto& worker : workers) worker.join();
    Log::Unsubscribe(token);
    EXPECT_EQ(count.load(), 1000);
    EXPECT_TRUE(sawOtherThread.load());
}

// A subscriber may log, and may unsubscribe itself, without deadlocking; its own line reaches the
// sinks but is not handed back to subscribers (no endless recursion).
TEST_F(LogTest, SubscriberMayLogAndUnsubscribeItself) {
    LogCapture capture;
    int calls = 0;
    Log::Token token = 0;
    // The token is captured by reference because it is assigned only after Subscribe returns;
    // nothing is logged before that, so the callback sees the real value.
    token = Log::Subscribe([&](LogLevel, std::string_view) {
        ++calls;
        Log::Info("echo from the subscriber");
        Log::Unsubscribe(token);
    });
    Log::Info("first");
    Log::Info("second");
    // The echo is not handed back and "second" comes after the unsubscribe, which leaves only the
    // call for "first".
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "echo from the subscriber"));
}

// Unsubscribe waits for a call running on another thread, so the subscriber's owner may be
// destroyed right after it returns.
TEST_F(LogTest, UnsubscribeWaitsForACallInProgressOnAnotherThread) {
    std::atomic<bool> entered{false}, release{false}, finished{false};
    const Log::Token token = Log::Subscribe([&](LogLevel, std::string_view text) {
        if (text != "slow") return;
        entered = true;
        while (!release) std::this_thread::yield();
        // Set as the callback's last act, so seeing it true after Unsubscribe proves the call ran
        // to its end.
        finished = true;
    });
    std::thread worker([] { Log::Info("slow"); });
    while (!entered) std::this_thread::yield();
    // A third thread has to do the release: the worker is held in the callback and this thread
    // blocks in Unsubscribe. The yields only make the overlap likely; the check holds for either
    // order.
    std::thread releaser([&] {
        // Let Unsubscribe start waiting, then let the callback end.
        for (int i = 0; i < 1000; ++i) std::this_thread::yield();
        release = true;
    });
    Log::Unsubscribe(token);
    EXPECT_TRUE(finished.load());
    worker.join();
    releaser.join();
}

// Two subscribers on two threads, each one logging from inside its callback: no deadlock.
TEST_F(LogTest, NestedLoggingFromSeveralThreadsDoesNotDeadlock) {
    std::atomic<int> calls{0};
    auto relog = [&](LogLevel, std::string_view) {
        ++calls;
        Log::Warning("nested");
    };
    const Log::Token a = Log::Subscribe(relog), b = Log::Subscribe(relog);
    std::thread first([] {
        for (int i = 0; i < 200; ++i) Log::Info("a");
    });
    std::thread second([] {
        for (int i = 0; i < 200; ++i) Log::Info("b");
    });
    first.join();
    second.join();
    Log::Unsubscribe(a);
    Log::Unsubscribe(b);
    // 2 threads * 200 lines * 2 subscribers make 800. Nested lines must add no calls, and holding
    // them back on one thread must not cost the other thread its deliveries.
    EXPECT_EQ(calls.load(), 800);
}

}  // namespace
}  // namespace pw
