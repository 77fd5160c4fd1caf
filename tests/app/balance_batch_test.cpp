// `popworks balance` split for batch engines, from the outside: a plan run line by line by GNU
// parallel merges to the very figures of a local run; players that are missing, failed or belong
// to another plan are named by the merge and never mixed in, and re-running the plan plays only
// them; and the local run, as the parent of its players, takes them with it when it ends.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/file_text.h"
#include "tests/support/popworks_program.h"

namespace pw::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Every player's consent lookup goes to a closed loopback port: nothing asks the outside network.
const std::string kSet = " --set OVConsentSettings.geolocationUrl=http://127.0.0.1:1/x";
const std::string kPlan = " --players 3 --minutes 0.25" + kSet;

class BalanceBatch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Popworks())) << Popworks() << " is not built";
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~BalanceBatch() override { fs::remove_all(dir); }

    std::string P() const { return Popworks().string() + " --seed 21 --log-level error "; }
    ShellRun Plan(const fs::path& out, const std::string& options = kPlan) {
        return Shell(P() + "balance plan" + options + " --out " + out.string());
    }
    // Line `index` (from 0) of the plan's jobs.txt, run by the shell as an engine would.
    ShellRun Line(const fs::path& out, int index) {
        return Shell("sh -c \"$(sed -n " + std::to_string(index + 1) + "p " + (out / "jobs.txt").string() + ")\"");
    }
    json Figures(const fs::path& out) { return json::parse(ReadText(out / "figures.json"), nullptr, false); }

    fs::path dir = fs::temp_directory_path() / ("pw-batch-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(BalanceBatch, PlanRunByGnuParallelMergesToTheFiguresOfTheLocalRun) {
    const ShellRun local = Shell(P() + "balance" + kPlan + " --jobs 3 --out " + (dir / "here").string());
    ASSERT_EQ(local.code, 0) << local.output;
    ASSERT_EQ(Plan(dir / "parallel").code, 0);
    const std::string jobs = (dir / "parallel" / "jobs.txt").string();
    const ShellRun engine = Shell("parallel --will-cite -j 3 --joblog " + (dir / "joblog").string() + " < " + jobs);
    ASSERT_EQ(engine.code, 0) << engine.output;
    const ShellRun merge = Shell(Popworks().string() + " balance merge " + (dir / "parallel").string());
    ASSERT_EQ(merge.code, 0) << merge.output;
    const std::string figures = ReadText(dir / "here" / "figures.json");
    ASSERT_FALSE(figures.empty());
    EXPECT_EQ(ReadText(dir / "parallel" / "figures.json"), figures) << "same seeds, same figures, byte for byte";
    EXPECT_NE(ReadText(dir / "parallel" / "balance.html").find("data-complete=\"true\""), std::string::npos);

    // Run again, the plan plays nobody: every report is there and belongs to it.
    const std::string before = ReadText(dir / "parallel" / "players" / "1.json");
    const ShellRun again = Shell("parallel --will-cite -j 3 < " + jobs);
    ASSERT_EQ(again.code, 0) << again.output;
    EXPECT_EQ(ReadText(dir / "parallel" / "players" / "1.json"), before);
    EXPECT_NE(again.output.find("player 1 (seed 22) has reported already"), std::string::npos) << again.output;
}

TEST_F(BalanceBatch, MergeNamesMissingFailedAndForeignPlayersAndARunOfTheirLinesFillsThemIn) {
    const fs::path out = dir / "plan";
    ASSERT_EQ(Plan(out, " --players 3 --minutes 1" + kSet).code, 0);
    ASSERT_EQ(Line(out, 0).code, 0);
    ASSERT_EQ(Line(out, 2).code, 0);

    // Player 2's report, as if left by a plan of other options: refused, not mixed in.
    json foreign = json::parse(ReadText(out / "players" / "2.json"));
    foreign["plan"]["runKey"] = "0123";
    std::ofstream(out / "players" / "2.json") << foreign.dump();
    // Player 1 stopped half-way by its engine: the game quits, the player is recorded as failed.
    // It is stopped once its game has started (its fresh profile holds the game's lock; up to two
    // minutes on a loaded machine under the sanitizers).
    const ShellRun stopped = Shell("(sh -c \"exec $(sed -n 2p " + (out / "jobs.txt").string() + ")\" & pid=$!; for i in $(seq 2400); do "
                                   "ls " + (out / "data").string() + "/1-*/popworks.lock >/dev/null 2>&1 && break; sleep 0.05; done; "
                                   "kill -TERM $pid; wait $pid)");
    EXPECT_NE(stopped.code, 0);
    ASSERT_TRUE(fs::exists(out / "players" / "1.failed")) << stopped.output;

    const ShellRun merge = Shell(Popworks().string() + " balance merge " + out.string());
    EXPECT_EQ(merge.code, 1) << "a merge with players left out says so in its status";
    const json figures = Figures(out);
    ASSERT_TRUE(figures.is_object()) << merge.output;
    EXPECT_EQ(figures["players"], 1);
    EXPECT_EQ(figures["planned"], 3);
    ASSERT_EQ(figures["absent"].size(), 2u);
    EXPECT_EQ(figures["absent"][0]["index"], 1);
    EXPECT_NE(figures["absent"][0]["why"].get<std::string>().find("failed (exit "), std::string::npos) << figures["absent"];
    EXPECT_EQ(figures["absent"][1]["index"], 2);
    EXPECT_NE(figures["absent"][1]["why"].get<std::string>().find("refused, not of this plan"), std::string::npos);
    const std::string page = ReadText(out / "balance.html");
    EXPECT_NE(page.find("data-complete=\"false\""), std::string::npos);
    EXPECT_NE(page.find("Incomplete: 1 of 3 planned players reported"), std::string::npos);
    EXPECT_NE(page.find("data-absent=\"1\""), std::string::npos);
    EXPECT_NE(page.find("data-absent=\"2\""), std::string::npos);

    // The missing ones alone, again: the merge is then complete.
    EXPECT_EQ(Line(out, 1).code, 0);
    EXPECT_EQ(Line(out, 2).code, 0);
    EXPECT_FALSE(fs::exists(out / "players" / "1.failed"));
    EXPECT_EQ(Shell(Popworks().string() + " balance merge " + out.string()).code, 0);
    EXPECT_TRUE(Figures(out)["absent"].empty());
}

// Ten times the players make no larger a page: a run of many players charts them as
// distributions (copies of one real report, stamped as each player of the plan, stand in for
// them), and many absent players are counted, the first of them named.
TEST_F(BalanceBatch, TenTimesThePlayersMergeToNoLargerAPageAndManyAbsentAreCounted) {
    const std::string options = " --minutes 0.25 --mix greedy" + kSet;
    ASSERT_EQ(Plan(dir / "one", " --players 1" + options).code, 0);
    ASSERT_EQ(Line(dir / "one", 0).code, 0);
    json report = json::parse(ReadText(dir / "one" / "players" / "0.json"));
    std::map<int, std::pair<std::size_t, std::size_t>> sizes;  // players: page, figures.json
    for (const int players : {150, 1500}) {
        SCOPED_TRACE(players);
        const fs::path out = dir / std::to_string(players);
        ASSERT_EQ(Plan(out, " --players " + std::to_string(players) + options).code, 0);
        fs::create_directories(out / "players");
        for (int i = 0; i < players; ++i) {
            report["plan"]["index"] = i;
            report["plan"]["seed"] = 21 + i;
            std::ofstream(out / "players" / (std::to_string(i) + ".json")) << report.dump();
        }
        const ShellRun merge = Shell(Popworks().string() + " balance merge " + out.string());
        ASSERT_EQ(merge.code, 0) << merge.output;
        EXPECT_EQ(Figures(out)["players"], players);
        sizes[players] = {fs::file_size(out / "balance.html"), fs::file_size(out / "figures.json")};
    }
    EXPECT_LE(sizes[1500].first, sizes[150].first + sizes[150].first / 20) << "page: " << sizes[150].first << " then " << sizes[1500].first;
    EXPECT_LE(sizes[1500].second, sizes[150].second + sizes[150].second / 20)
        << "figures.json: " << sizes[150].second << " then " << sizes[1500].second;

    // 200 of the 1,500 gone: counted, the first 50 named, the page not complete.
    const fs::path out = dir / "1500";
    for (int i = 100; i < 300; ++i) fs::remove(out / "players" / (std::to_string(i) + ".json"));
    const ShellRun merge = Shell(Popworks().string() + " balance merge " + out.string());
    EXPECT_EQ(merge.code, 1) << merge.output;
    EXPECT_NE(merge.output.find("and 150 more players left out (in all: 200 missing)"), std::string::npos) << merge.output;
    const json figures = Figures(out);
    EXPECT_EQ(figures["players"], 1300);
    ASSERT_EQ(figures["absent"].size(), 50u);
    EXPECT_EQ(figures["absent"][0]["index"], 100);
    EXPECT_EQ(figures["absent"][49]["index"], 149);
    const std::string page = ReadText(out / "balance.html");
    EXPECT_NE(page.find("Incomplete: 1300 of 1500 planned players reported."), std::string::npos);
    EXPECT_NE(page.find("<span id=\"absent-kinds\">200 missing</span>"), std::string::npos);
    EXPECT_NE(page.find("and 150 more players after player 149"), std::string::npos);
    EXPECT_EQ(page.find("data-absent=\"150\""), std::string::npos) << "only the first 50 named";
}

TEST_F(BalanceBatch, TheLocalRunTakesItsPlayersWithItHoweverItEnds) {
    const fs::path out = dir / "run";
    const std::string start = P() + "balance --players 2 --jobs 2 --minutes 30" + kSet + " --out " + out.string();
    // How many of this run's players are alive a moment after their parent ended (at most 5 s).
    // (The bracket keeps pgrep from finding this very shell, whose command line holds the pattern.)
    const std::string survivors = "for i in $(seq 50); do n=$(pgrep -f '[b]alance player " + out.string() +
                                  "' | wc -l); [ $n -eq 0 ] && break; sleep 0.1; done; echo survivors=$n";
    for (const char* signal : {"TERM", "INT", "HUP", "KILL"}) {
        SCOPED_TRACE(signal);
        // The second run and the signal come once the first run's players are playing.
        const std::string playing = "for i in $(seq 2400); do pgrep -f '[b]alance player " + out.string() +
                                    "' >/dev/null && break; sleep 0.05; done; ";
        const ShellRun run = Shell("((" + start + " >/dev/null 2>&1 & pid=$!; " + playing + start + "; echo second=$?; kill -" +
                                   signal + " $pid; wait $pid; echo status=$?); " + survivors + ")");
        EXPECT_NE(run.output.find("second=1"), std::string::npos) << "a second run on the same folder is refused: " << run.output;
        EXPECT_NE(run.output.find("is in use by another popworks balance"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("survivors=0"), std::string::npos) << run.output;
        if (std::string(signal) != "KILL") {
            EXPECT_NE(run.output.find("status=" + std::to_string(128 + (signal[0] == 'T' ? 15 : signal[0] == 'I' ? 2 : 1))),
                      std::string::npos) << run.output;
            // Stopped, it merges what it has, and its page does not pass for a whole run.
            EXPECT_EQ(ReadText(out / "balance.html").find("data-complete=\"true\""), std::string::npos);
        }
    }
}

TEST_F(BalanceBatch, UnusableOptionsAndFoldersAreRefusedBeforeAnyPlayerStarts) {
    std::ofstream(dir / "file") << "x";
    struct Case {
        std::string args;
        int code;
        std::string says;
    };
    const Case cases[] = {
        {"balance --players 2147483647 --out " + (dir / "a").string(), 2, "must be a whole number of players from 1 to 1000000"},
        {"balance --players 2 --minutes 1 --mix greedy=2,nobody --out " + (dir / "a").string(), 2, "'nobody' is not a player profile (none, tapper, greedy, engaged, casual or idle)"},
        {"balance plan --players 2 --out " + (dir / "file" / "sub").string(), 1, "cannot make"},
        {"balance merge " + (dir / "nothing").string(), 2, "no plan in"},
        {"balance player " + (dir / "nothing").string() + " 0", 2, "no plan in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ShellRun run = Shell(Popworks().string() + " " + c.args);
        EXPECT_EQ(run.code, c.code) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("terminate called"), std::string::npos) << run.output;
    }
    ASSERT_EQ(Plan(dir / "p").code, 0);
    const ShellRun outside = Shell(Popworks().string() + " balance player " + (dir / "p").string() + " 3");
    EXPECT_EQ(outside.code, 2);
    EXPECT_NE(outside.output.find("the plan has players 0 to 2, not 3"), std::string::npos) << outside.output;
    // A plan that was rewritten by hand is not taken for the one its key describes.
    json plan = json::parse(ReadText(dir / "p" / "plan.json"));
    plan["minutes"] = 9;
    std::ofstream(dir / "p" / "plan.json") << plan.dump();
    EXPECT_EQ(Shell(Popworks().string() + " balance merge " + (dir / "p").string()).code, 2);
}

}  // namespace
}  // namespace pw::test
