// `popworks collector` as a program: a stop signal however soon after start ends it cleanly, a
// FIFO as the events file is refused rather than waited on, and an address beyond loopback
// needs its own option and is said aloud.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/popworks_program.h"

namespace pw::test {
namespace {

class CollectorCommand : public ::testing::Test {
protected:
    CollectorCommand() {
        dir = std::filesystem::temp_directory_path() /
              ("pw-collector-cmd-" + std::to_string(::getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "secret") << "Qm7vT2kX9pLw4rZc\n";
    }
    ~CollectorCommand() override { std::filesystem::remove_all(dir); }
    // The collector's command line (without a bound of its own: see the callers).
    std::string Collector(const std::string& options) const {
        return Popworks().string() + " --data-dir " + dir.string() + " collector --port 0 --secret-file " +
               (dir / "secret").string() + " " + options;
    }
    // Bounded: a run that does not end is killed after 20 s (exit 137).
    std::string Bounded(const std::string& options) const { return "timeout -s KILL 20 " + Collector(options); }
    std::filesystem::path dir;
};

TEST_F(CollectorCommand, AStopSignalRightAfterStartEndsIt) {
    // Each run is stopped within 0 to 40 ms of its start; every one must end by itself, cleanly
    // (0) or by the signal's default before the collector has taken it over (143), never hang.
    // The signal goes to the collector itself; a watchdog kills a run that outlives it by 20 s.
    std::string script;
    for (int run = 0; run < 20; ++run) {
        const std::string delay = "0.0" + std::to_string(run % 5);  // 0, 10, ..., 40 ms
        script += Collector("--out " + (dir / "events.jsonl").string()) + " >/dev/null 2>&1 & pid=$!; sleep " + delay +
                  "; kill -TERM $pid; (sleep 20; kill -KILL $pid) >/dev/null 2>&1 & dog=$!; wait $pid; code=$?; "
                  "kill $dog 2>/dev/null; echo \"end $code\"; ";
    }
    const ShellRun run = Shell(script);
    int ended = 0;
    for (size_t at = run.output.find("end "); at != std::string::npos; at = run.output.find("end ", at + 1)) {
        const int code = std::stoi(run.output.substr(at + 4));
        EXPECT_TRUE(code == 0 || code == 143) << "exit " << code << "\n" << run.output;
        ++ended;
    }
    EXPECT_EQ(ended, 20) << run.output;
}

TEST_F(CollectorCommand, AFifoAsTheEventsFileIsRefused) {
    const std::filesystem::path fifo = dir / "events.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const ShellRun run = Shell(Bounded("--out " + fifo.string()));
    EXPECT_EQ(run.code, 2) << run.output;
    EXPECT_NE(run.output.find("FIFO"), std::string::npos) << run.output;
}

TEST_F(CollectorCommand, BeyondLoopbackNeedsItsOwnOption) {
    const ShellRun refused = Shell(Bounded("--host 0.0.0.0 --out " + (dir / "a.jsonl").string()));
    EXPECT_EQ(refused.code, 2) << refused.output;
    EXPECT_NE(refused.output.find("--listen-beyond-loopback"), std::string::npos) << refused.output;

    const ShellRun allowed = Shell(Collector("--host 0.0.0.0 --listen-beyond-loopback --out " + (dir / "b.jsonl").string()) +
                                   " & pid=$!; sleep 1; kill -TERM $pid; (sleep 20; kill -KILL $pid) >/dev/null 2>&1 & dog=$!; "
                                   "wait $pid; code=$?; kill $dog 2>/dev/null; exit $code");
    EXPECT_EQ(allowed.code, 0) << allowed.output;
    EXPECT_NE(allowed.output.find("listening beyond loopback on 0.0.0.0"), std::string::npos) << allowed.output;
    EXPECT_NE(allowed.output.find("collector stopped: 0 accepted, 0 refused, 0 not stored"), std::string::npos)
        << allowed.output;
}

}  // namespace
}  // namespace pw::test
