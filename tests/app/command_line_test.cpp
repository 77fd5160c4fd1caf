// The popworks command line from the outside: the headless run and its report, save files in
// and out, the stored settings, and clear refusals of bad input, hostile files and a second
// program on the same profile.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/foundation/save_file.h"
#include "tests/support/popworks_program.h"
#include "tests/support/program_geolocation.h"

namespace pw::test {
namespace {

namespace fs = std::filesystem;

// Each test builds command lines as text, hands them to Shell, and judges the program by exit
// status, output and the files it leaves. The fixture owns one temporary data folder and one
// loopback geolocation server per test. Across the tests exit status 2 means the command line
// itself was refused, and 1 means a failure found after the options were accepted.
class CommandLine : public ::testing::Test {
protected:
    // A failed assertion here makes gtest skip the test body, so a program that was not built
    // gives one clear failure instead of a string of shell errors.
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Popworks())) << Popworks() << " is not built";
        fs::create_directories(dir);
    }
    // Cleaning up in the destructor covers tests that an ASSERT ended early. Tests that remove the
    // folder themselves do no harm, as remove_all accepts a path that is not there.
    ~CommandLine() override { fs::remove_all(dir); }
    // Only builds the text; nothing runs until Shell gets it. The pieces are joined without
    // quoting, so callers can add pipes and redirections, but must quote an argument holding
    // characters the shell would interpret.
    std::string Run(const std::string& args) { return Popworks().string() + " --data-dir " + dir.string() + " " + args; }
    // A run of the game itself (sim, play): it asks this test's loopback server where the player
    // is, never the network.
    std::string Game(const std::string& args) { return Run(args) + geolocation.Option(); }

    // A missing or unreadable file gives an empty string, not an error. Callers that parse the
    // result then get a discarded JSON value, which their is_object checks turn into a failure.
    static std::string Bytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // a following Shell command can look at it. An existing file is replaced; a missing parent
    // folder is not created.
    static void Write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The files of the data folder, by name.
    std::vector<std::string> Files() const {
        // directory_iterator gives entries in no fixed order, so the names are sorted to let two
        // listings be compared with ==. Contents are not looked at: a file rewritten in place
        // leaves the list equal.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Starts `popworks sim` for a long span in the background and returns its process id once the
    // game scene is running (its first-launch money is on disk by then). Waiting here is waiting
    // for another process to get going, not timing anything.
    std::string StartLongSim() {
        // Both streams of the background run go to files, leaving its process id from `echo $!` as
        // the command's output. A background process that kept the caller's pipe would also hold
        // it open for as long as it ran.
        const ShellRun started = Shell(Game("--log-level error sim --seconds 100000") + " > " +
                                       (dir / "sim.out").string() + " 2> " + (dir / "sim.err").string() + " & echo $!");
        // The id is pasted into the middle of later shell commands and into an expected message,
        // so the newline from echo has to go.
        std::string pid = started.output;
        while (!pid.empty() && pid.back() == '\n') pid.pop_back();
        // The game scene has started once the stored money is on disk: the opening scene before it
        // writes settings too (the consent answers), so a settings file alone says too little.
        const ShellRun ready = Shell("for i in $(seq 400); do grep -qs '\"Money\"' " + (dir / "prefs.json").string() +
                                     " && exit 0; sleep 0.05; done; exit 1");
        // EXPECT and not ASSERT, because a fatal gtest assertion can't be used in a function that
        // returns a value. The loop tries 400 times with 0.05 s between, so it gives up after
        // roughly 20 seconds.
        EXPECT_EQ(ready.code, 0) << "the background run never reached the game scene";
        return pid;
    }
    // Sends `signal` and waits for the process to end.
    static void StopAndWait(const std::string& pid, const std::string& signal) {
        // `kill -0` sends no signal and just reports whether the process still exists, so the loop
        // leaves as soon as it is gone. After about 20 seconds of waiting SIGKILL ends it, so that
        // a run which ignores the signal doesn't outlive its test.
        Shell("kill -" + signal + " " + pid + "; for i in $(seq 400); do kill -0 " + pid +
              " 2>/dev/null || exit 0; sleep 0.05; done; kill -KILL " + pid);
    }

    // Runs as long as the fixture does, so it can answer several program runs within one test. Its
    // Option() text is joined straight onto a command, with no space put in between.
    ProgramGeolocation geolocation;
    // The process id keeps test processes running side by side apart, and the test's name
    // separates tests within one process. The fixture is constructed while its test is current, so
    // current_test_info() is set here.
    fs::path dir = fs::temp_directory_path() /
                   ("pw-cli-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(CommandLine, SimRunsTheGameAndItsMoneyIsStored) {
    // The report is standard output alone (the log goes to standard error).
    const ShellRun r = Shell("{ " + Game(std::string("--log-level error sim --seconds 40")) + " 2>/dev/null; }");
    // The braces give the run its own error redirection, which holds whatever redirection is
    // applied outside them. A log line in the output would make the parse below fail.
    ASSERT_EQ(r.code, 0) << r.output;
    // The arguments `nullptr, false` mean no callback and no exceptions: bad text yields a
    // discarded value, which the next line reports together with the raw output.
    const auto report = nlohmann::json::parse(r.output, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << r.output;
    EXPECT_EQ(report["scene"], "Game");
    // The simulation steps 60 frames for each game second, so 40 seconds are 40 × 60 = 2400
    // frames, however fast the machine is.
    EXPECT_EQ(report["frames"], 2400);
    EXPECT_GT(report["pops"].get<int>(), 0) << "the saved board's dispenser makes kernels pop";
    const int money = report["money"].get<int>();
    EXPECT_GT(money, 0);
    // One x-reward offer is up by then; without an ad module nothing claims it, so no gate opened.
    const auto& offers = report["rewardedOffers"];
    // ASSERT, because the next line reads element 0 and a const JSON array must not be indexed
    // past its end.
    ASSERT_EQ(offers["shown"].size(), 1u) << offers.dump();
    EXPECT_NE(offers["shown"][0].get<std::string>().find("Offer"), std::string::npos);
    EXPECT_EQ(offers["gateOpenings"], 0);
    EXPECT_EQ(offers["gatesOpen"], false);
    EXPECT_EQ(offers["dispenserGatesShown"], 0);

    // A separate process reads the value back, so it can't come from the memory of the run that
    // earned it.
    const ShellRun prefs = Shell(Run("prefs dump"));
    ASSERT_EQ(prefs.code, 0) << prefs.output;
    const auto stored = nlohmann::json::parse(prefs.output, nullptr, false);
    ASSERT_TRUE(stored.is_object()) << prefs.output;
    EXPECT_EQ(stored["Money"].get<int>(), money) << "the run's money is on disk after it ends";
}

TEST_F(CommandLine, SimWithoutAPlayerWritesTheReportAndTheSceneDumpWhereAsked) {
    const fs::path report = dir / "report.json";
    const fs::path dump = dir / "scene.json";
    // Both outputs are asked for in one run, which shows that they don't get in each other's way.
    // The names are absolute paths, so the working directory plays no part.
    const ShellRun r = Shell(Game("--log-level error sim --scene prototype --seconds 5 --report " + report.string() +
                                 " --dump-scene " + dump.string()));
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output, "") << "the report goes to its file, not to standard output";
    const auto written = nlohmann::json::parse(Bytes(report), nullptr, false);
    ASSERT_TRUE(written.is_object()) << Bytes(report);
    EXPECT_EQ(written["frames"], 300);
    const auto scene = nlohmann::json::parse(Bytes(dump), nullptr, false);
    ASSERT_TRUE(scene.is_object()) << "the scene dump was written";
    EXPECT_EQ(scene["scene"], "Prototype");
    // Collects over the nested loops: once a component matches by type and has the field, the flag
    // stays true. The position of the object in the dump therefore doesn't matter.
    bool scoreKeeper = false;
    for (const auto& o : scene["objects"])
        for (const auto& c : o["components"]) scoreKeeper = scoreKeeper || (c["type"] == "Manager_Gecici" && c["fields"].contains("Score"));
    EXPECT_TRUE(scoreKeeper) << "components come with their fields";

    // The folder "missing" is never created, so opening the dump fails. The status is 1 and not 2
    // because the option is well formed and the failure lies in the writing.
    const ShellRun refused = Shell(Game("--log-level error sim --scene prototype --seconds 1 --dump-scene " +
                                       (dir / "missing" / "scene.json").string()) + " 2>&1");
    EXPECT_EQ(refused.code, 1) << "a dump that cannot be written is a failure, not a silent success";
    EXPECT_NE(refused.output.find("cannot write the scene dump"), std::string::npos) << refused.output;
}

TEST_F(CommandLine, SimAndPlayStartThePrototypeSceneWhenAskedAndRefuseUnknownScenes) {
    const ShellRun r = Shell(Game("--log-level error sim --scene prototype --seconds 20"));
    ASSERT_EQ(r.code, 0) << r.output;
    const auto report = nlohmann::json::parse(r.output, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << r.output;
    EXPECT_EQ(report["scene"], "Prototype");
    // The score and the player's money are checked separately: this scene must raise the first
    // while the second stays at 0.
    EXPECT_GT(report["prototypeScore"].get<int>(), 0) << "the feeder's pile went down the slide into the package";
    EXPECT_EQ(report["money"], 0) << "the prototype pays nothing into the player's progress";

    // Run instead of Game: the scene name is refused while the options are read, so no location
    // server is needed. Both subcommands are tried because both take --scene.
    for (const char* command : {"sim", "play"}) {
        const ShellRun bad = Shell(Run(std::string(command) + " --scene attic"));
        EXPECT_EQ(bad.code, 2) << command;
        EXPECT_NE(bad.output.find("--scene"), std::string::npos) << bad.output;
        EXPECT_NE(bad.output.find("prototype"), std::string::npos) << "it names the scenes there are: " << bad.output;
    }
    // The tap lacks its frame: `10,20` is refused where `10,20@3` would have the required form.
    // The picture's absence below shows that play stopped before drawing.
    const ShellRun tap = Shell(Run("play --tap 10,20 --screenshot " + (dir / "never.png").string()));
    EXPECT_EQ(tap.code, 2);
    EXPECT_NE(tap.output.find("X,Y@FRAME"), std::string::npos) << tap.output;
    EXPECT_FALSE(fs::exists(dir / "never.png"));
}

TEST_F(CommandLine, SaveFilesGoInAndOut) {
    const fs::path file = dir / "IncomeUpgrade.qrvs";
    // `save write` takes the JSON from standard input. The single quotes keep the double quotes
    // inside the text from being eaten by the shell.
    const ShellRun write = Shell("printf '{ \"value\": 1.1, \"level\": 2 }' | " + Run("save write " + file.string()));
    ASSERT_EQ(write.code, 0) << write.output;
    const ShellRun dump = Shell(Run("save dump " + file.string()));
    EXPECT_EQ(dump.code, 0);
    // The blanks of the input are gone but the keys keep their order: sorted by name, "level"
    // would come before "value". A change of JSON container in the program could break this.
    EXPECT_EQ(dump.output, "{\"value\":1.1,\"level\":2}\n");

    // An array is valid JSON, so this reaches the check that a save must be an object and not
    // merely the parser's refusal.
    const ShellRun notObject = Shell("printf '[1, 2]' | " + Run("save write " + file.string()));
    EXPECT_EQ(notObject.code, 1);
    // Compares with the dump taken before the refused write, so a write that emptied the file
    // before checking its input would show here.
    EXPECT_EQ(Shell(Run("save dump " + file.string())).output, dump.output) << "a refused write keeps the file";

    std::ofstream(dir / "junk.qrvs") << "not a save file";
    const ShellRun junk = Shell(Run("save dump " + (dir / "junk.qrvs").string()));
    EXPECT_EQ(junk.code, 1);
    EXPECT_NE(junk.output.find("junk.qrvs"), std::string::npos) << "the error names the file: " << junk.output;
}

TEST_F(CommandLine, BadOptionsAreRefusedClearly) {
    // An otherwise harmless command is used, so the refusal can come from nothing but the log
    // level.
    const ShellRun level = Shell(Run("--log-level loud prefs dump"));
    EXPECT_NE(level.code, 0);
    EXPECT_NE(level.output.find("--log-level"), std::string::npos) << level.output;
    const ShellRun version = Shell(Popworks().string() + " --version");
    EXPECT_EQ(version.code, 0);
    // rfind with position 0 can match at the start alone, so this means "begins with", and the
    // version that follows is left open.
    EXPECT_EQ(version.output.rfind("popworks ", 0), 0u) << version.output;
}

TEST_F(CommandLine, SetOverridesASettingsFieldForOneRunAndRefusesBadOnes) {
    // `set` is the text given to --set, and `says` is a part of the message that must come back.
    // Fragments are enough, so the rest of the wording may change freely.
    struct Bad {
        const char* set;
        const char* says;
    };
    // The rows go through the checks in turn: the form of the assignment, the asset, the field,
    // the type of the value and its range. LevelData and SpeedUpgrade exist but hold saved
    // progress, so they are refused for that reason rather than as unknown.
    const Bad bad[] = {
        {"garbage", "expected Asset.field=value"},
        {"Nope.field=1", "no settings or tuning asset named Nope"},
        {"OVDebugSettings.nope=1", "OVDebugSettings has no field nope"},
        {"OVDebugSettings.logEnabled=maybe", "'maybe' is not a valid value for OVDebugSettings.logEnabled"},
        {"OVConsentSettings.geolocationTimeoutSeconds=-3", "not a valid value"},
        // Beyond the longest a request may wait; these once wrapped round into an instant give-up.
        {"OVConsentSettings.geolocationTimeoutSeconds=1e10", "not a valid value"},
        {"OVConsentSettings.geolocationTimeoutSeconds=1e30", "not a valid value"},
        {"LevelData.cornAmount=[1]", "LevelData is saved with the player's progress"},
        {"SpeedUpgrade.level=9", "SpeedUpgrade is saved with the player's progress"},
        {"GameTuning.startingMoney=lots", "'lots' is not a valid value for GameTuning.startingMoney"},
        {"AdNetworkSettings.clickRate=1.5", "not a valid value"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.set);
        for (const char* command : {"sim --seconds 1", "play --frames 1 --screenshot x.png"}) {
            // The single quotes keep the shell from treating `[1]` as a file pattern. A row whose
            // `set` text held a single quote itself would break the command.
            const ShellRun run = Shell(Run(std::string(command) + " --set '" + b.set + "'"));
            EXPECT_EQ(run.code, 2) << run.output;
            EXPECT_NE(run.output.find(b.says), std::string::npos) << run.output;
        }
    }
    // Good ones, repeated, the later winning: a colour, then the module log's switch.
    // The colour shows on a terminal (script gives the run one); a pipe gets the words alone.
    const std::string redRun = Game(std::string("sim --seconds 1 --set OVDebugSettings.Analytics=00FF00 --set OVDebugSettings.Analytics=FF0000"));
    // script runs the command on a pseudo-terminal, and its -e option passes on the command's exit
    // status. Removing NO_COLOR and setting TERM keeps the environment of whoever runs the tests
    // from deciding whether colours appear.
    const ShellRun red = Shell("env -u NO_COLOR TERM=xterm script -qec '" + redRun + "' /dev/null");
    EXPECT_EQ(red.code, 0) << red.output;
    // FF0000 becomes 255;0;0 in the 24-bit foreground sequence, and `39` returns to the default
    // colour. Had the earlier 00FF00 won, the numbers would be 0;255;0.
    EXPECT_NE(red.output.find("\x1b[38;2;255;0;0m[OV Analytics] Version : 3.1\x1b[39m"), std::string::npos) << red.output;
    // The very same command without the terminal, so any difference in the output is due to where
    // it goes.
    const ShellRun piped = Shell(redRun);
    EXPECT_NE(piped.output.find("[info] [OV Analytics] Version : 3.1\n"), std::string::npos) << piped.output;
    EXPECT_EQ(piped.output.find("<color="), std::string::npos) << "no mark-up down a pipe";
    const ShellRun quiet = Shell(Game(std::string("sim --seconds 1 --set OVDebugSettings.logEnabled=false")));
    EXPECT_EQ(quiet.code, 0) << quiet.output;
    EXPECT_EQ(quiet.output.find("[OV "), std::string::npos) << quiet.output;
    // A tuning field that is never saved: the first launch's balance (granted once the game scene
    // has loaded, after the opening), each run on a fresh profile.
    std::map<int, long long> money;
    // Each amount gets a profile of its own because the starting money is granted on a first
    // launch; on a shared profile the second run would find the balance of the first.
    for (const int start : {7, 5000}) {
        const std::string profile = (dir / ("start_" + std::to_string(start))).string();
        const ShellRun run = Shell(Popworks().string() + " --data-dir " + profile + " sim --seconds 5 --set GameTuning.startingMoney=" +
                                   std::to_string(start) + geolocation.Option());
        ASSERT_EQ(run.code, 0) << run.output;
        const std::string key = "\"money\": ";
        const size_t at = run.output.find(key);
        // The output may hold log lines beside the report, so the figure is searched for as text.
        // The ASSERT must come first: adding to npos would wrap round to a wrong position. stoll
        // then reads the digits and stops at what follows them.
        ASSERT_NE(at, std::string::npos) << run.output;
        money[start] = std::stoll(run.output.substr(at + key.size()));
    }
    // At least 7 rather than exactly 7, since the run may earn something on top of what it began
    // with.
    EXPECT_GE(money[7], 7);
    // Whatever both runs earn cancels out in the difference, leaving 5000 - 7 = 4993. This relies
    // on the two runs being otherwise deterministic.
    EXPECT_EQ(money[5000] - money[7], 5000 - 7);  // the same run but for the balance it began with
    // The stand-in network's click rate: every banner impression clicked, where 0 clicks nothing.
    for (const char* rate : {"0", "1"}) {
        // Both rates are run in the same data folder, the second on the profile the first left;
        // the count read below is that of the run which printed it.
        const ShellRun clicked = Shell(Game(std::string("sim --seconds 20 --set AdNetworkSettings.clickRate=") + rate));
        EXPECT_EQ(clicked.code, 0) << clicked.output;
        const std::string key = "\"clicks\": ";  // the network's own count in the advert report
        const size_t at = clicked.output.find(key);
        ASSERT_NE(at, std::string::npos) << clicked.output;
        const int clicks = std::stoi(clicked.output.substr(at + key.size()));
        if (std::string(rate) == "0") {
            EXPECT_EQ(clicks, 0);
        } else {
            EXPECT_GT(clicks, 0);
        }
    }
}

// ---- Input refused at the door ---------------------------------------------------------------

TEST_F(CommandLine, OptionValuesAreReadStrictlyAndRefusedWithTheReason) {
    // Several rows sit just past a limit. 1e309 is beyond the largest double, about 1.8e308, while
    // 1e18 fits one and is still refused. 4294967297 is 2^32 + 1, which cut to 32 bits would pass
    // as a width of 1. As a size `0x10` means width 0 and height 10, whereas as a seed it is
    // refused as hexadecimal.
    const struct {
        std::string args;
        std::string said;  // in the message
    } cases[] = {
        {"sim --seconds inf", "finite"},
        {"sim --seconds nan", "finite"},
        {"sim --seconds 1e309", "at most"},
        {"sim --seconds 1e18", "at most"},
        {"sim --seconds ''", "number of seconds"},
        {"sim --seconds 5s", "number of seconds"},
        {"sim --seconds -1", "negative"},
        {"play --size 16384x16384 --screenshot x.png", "4096"},
        {"play --size 10x10junk --screenshot x.png", "WIDTHxHEIGHT"},
        {"play --size 4294967297x10 --screenshot x.png", "WIDTHxHEIGHT"},
        {"play --size 0x10 --screenshot x.png", "WIDTHxHEIGHT"},
        {"play --frames -5 --screenshot x.png", "--frames"},
        {"play --frames 1.5 --screenshot x.png", "--frames"},
        {"play --tap nan,5@3 --screenshot x.png", "X,Y@FRAME"},
        {"play --tap 5,5@99999999999 --screenshot x.png", "X,Y@FRAME"},
        {"play --tap 5,5@0 --screenshot x.png", "X,Y@FRAME"},
        {"--seed -1 sim --seconds 0", "--seed"},
        {"--seed 99999999999999999999999 sim --seconds 0", "--seed"},
        {"--seed 0x10 sim --seconds 0", "--seed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const ShellRun r = Shell(Run(c.args));
        // Only a non-zero status is asked for here; the message and the absence of a report below
        // are what pin the refusal down.
        EXPECT_NE(r.code, 0);
        EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("\"frames\""), std::string::npos) << "refused before running: " << r.output;
    }
    // The quoted '' reaches the program as an empty argument. Without the quotes the shell would
    // drop it and `prefs` would be taken as the folder.
    const ShellRun emptyDir = Shell(Popworks().string() + " --data-dir '' prefs dump");
    EXPECT_NE(emptyDir.code, 0);
    EXPECT_NE(emptyDir.output.find("--data-dir"), std::string::npos) << emptyDir.output;
    // The edges that are good stay good.
    const ShellRun edge = Shell(Game("--seed 18446744073709551615 --log-level error sim --seconds 0"));
    // 18446744073709551615 is 2^64 - 1, the largest seed 64 bits can hold, and zero seconds is a
    // valid length. Both must pass, or the strict reading above has gone one step too far.
    EXPECT_EQ(edge.code, 0) << edge.output;
}

TEST_F(CommandLine, CommonOptionsStandOnEitherSideOfTheSubcommand) {
    // Lies inside the fixture's folder, so the destructor removes it too. These commands are built
    // without Run, as Run would put its own --data-dir before the subcommand.
    const fs::path other = dir / "other";
    fs::create_directories(other);
    Write(other / "IncomeUpgrade.qrvs.tmp-Ab12Cd", "half a save");  // left by a write cut short
    const ShellRun sim = Shell(Popworks().string() + " sim --data-dir " + other.string() +
                               " --seconds 0 --seed 5 --log-level error" + geolocation.Option());
    ASSERT_EQ(sim.code, 0) << sim.output;
    // The lock file stays behind after the run has ended, so its mere presence doesn't mean that
    // the folder is in use.
    EXPECT_TRUE(fs::exists(other / "popworks.lock")) << "the run used the folder given after the subcommand";
    EXPECT_FALSE(fs::exists(other / "IncomeUpgrade.qrvs.tmp-Ab12Cd")) << "a stale temporary is cleared";
    const ShellRun prefs = Shell(Popworks().string() + " prefs dump --data-dir " + other.string());
    EXPECT_EQ(prefs.code, 0) << prefs.output;
    const ShellRun save = Shell(Popworks().string() + " save dump --log-level error " + (other / "none.qrvs").string());
    // The message about the missing file shows that the command got past its options, with
    // --log-level after the subcommand, and as far as opening the path.
    EXPECT_EQ(save.code, 1);
    EXPECT_NE(save.output.find("no such file"), std::string::npos) << save.output;
}

TEST_F(CommandLine, AnUnusableDataFolderIsRefusedBeforeTheGameRuns) {
    Write(dir / "a-file", "x");
    // Three ways of being unusable: the path is a file, the folder is one the system lets nobody
    // create files in, and the path leads through something that is not a folder.
    std::vector<std::string> folders = {(dir / "a-file").string(), "/proc", "/dev/null/saves"};
    if (::geteuid() != 0) {  // permissions do not stop the superuser
        fs::create_directories(dir / "read-only");
        // fs::permissions replaces the whole mode by default, so this leaves reading and entering
        // but no writing. The folder stays empty, and the destructor can remove it because that
        // needs write permission on its parent alone.
        fs::permissions(dir / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
        folders.push_back((dir / "read-only").string());
    }
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        const ShellRun r = Shell(Popworks().string() + " --data-dir " + folder + " --log-level error sim --seconds 2");
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.output.find("data folder " + folder), std::string::npos) << r.output;
        // "frames" is a key of the report, so its absence shows that no run was made and then
        // merely failed to save.
        EXPECT_EQ(r.output.find("\"frames\""), std::string::npos) << r.output;
    }
}

TEST_F(CommandLine, TheContentTravelsWithTheProgramAndAMissingOneIsAnError) {
    // A copy of the program in an installed layout: bin/popworks beside share/popworks/data.
    const fs::path prefix = dir / "prefix";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "popworks" / "data");
    fs::copy_file(Popworks(), prefix / "bin" / "popworks");
    // Two steps up from the built program and down into share: the build tree is expected to have
    // the same layout as an installation.
    const fs::path builtData = Popworks().parent_path().parent_path() / "share" / "popworks" / "data";
    fs::copy(builtData, prefix / "share" / "popworks" / "data", fs::copy_options::recursive);
    // Neither Run nor Popworks() is used, since the program under test must be the copy. Its data
    // folder `d` lies outside prefix, so moving the content later leaves the profile alone.
    const std::string copy = (prefix / "bin" / "popworks").string() + " --data-dir " + (dir / "d").string();

    const ShellRun installed = Shell(copy + " sim --seconds 1" + geolocation.Option());
    EXPECT_EQ(installed.code, 0) << installed.output;
    // Checked besides the exit status, because an error that is logged but does not end the run
    // would still give 0.
    EXPECT_EQ(installed.output.find("[error]"), std::string::npos) << installed.output;

    // Moves the whole of share, so the content is now under elsewhere/popworks/data and the copy
    // has none beside it. The same files are used again below through --content-dir.
    fs::rename(prefix / "share", dir / "elsewhere");
    const ShellRun missing = Shell(copy + " sim --seconds 1");
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.output.find("tuning data folder"), std::string::npos) << missing.output;
    EXPECT_NE(missing.output.find("--content-dir"), std::string::npos) << missing.output;
    const ShellRun missingPlay = Shell(copy + " play --frames 1 --screenshot " + (dir / "x.png").string());
    EXPECT_EQ(missingPlay.code, 1) << missingPlay.output;

    // --content-dir names the folder that contains `data`, not `data` itself, which is why the
    // path ends at popworks.
    const ShellRun overridden = Shell(copy + " --content-dir " + (dir / "elsewhere" / "popworks").string() +
                                      " --log-level error sim --seconds 1" + geolocation.Option());
    EXPECT_EQ(overridden.code, 0) << overridden.output;
    // Here the data folder exists but holds nothing. That has a message of its own, so an empty
    // installation isn't mistaken for a wrong path.
    fs::create_directories(dir / "empty" / "data");
    const ShellRun empty = Shell(copy + " --content-dir " + (dir / "empty").string() + " sim --seconds 1");
    EXPECT_EQ(empty.code, 1);
    EXPECT_NE(empty.output.find("no tuning files"), std::string::npos) << empty.output;
}

// ---- Files that must not block, be destroyed or be believed -----------------------------------

TEST_F(CommandLine, AFifoInPlaceOfTheSettingsBlocksNothing) {
    // A plain open of a FIFO for reading waits until somebody opens it for writing, and nobody
    // does here. A program that opened the settings without care would hang at this point.
    ASSERT_EQ(::mkfifo((dir / "prefs.json").c_str(), 0644), 0);
    // `timeout` ends a hang with 124; each command must finish on its own.
    const std::vector<std::string> commands = {"prefs dump", "--log-level error sim --seconds 1" + geolocation.Option(),
                                               "--log-level error play --frames 1 --screenshot " + (dir / "x.png").string() +
                                                   geolocation.Option()};
    for (const std::string& args : commands) {
        SCOPED_TRACE(args);
        const ShellRun r = Shell("timeout 60 " + Run(args));
        EXPECT_NE(r.code, 124) << "hung on the FIFO";
        EXPECT_NE(r.output.find("not a regular file"), std::string::npos) << r.output;
    }
    // lstat looks at the entry itself and would not follow a symbolic link, so putting anything
    // else in the FIFO's place shows up in the mode.
    struct stat info {};
    ASSERT_EQ(::lstat((dir / "prefs.json").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO was left alone";
}

TEST_F(CommandLine, ARefusedSaveFileIsKeptAsideBeforeTheGameSavesOverIt) {
    // A well-formed save made with the game's own encoder. The first two cases spoil it by one
    // byte each, which leaves the wrong length as their sole defect.
    const std::string good = EncodeSaveFile(R"({"value":3.5,"level":4,"cost":500,"costMultiplier":1.5,"valueIncrease":1})");
    const struct {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"truncated", good.substr(0, good.size() - 1)},
        {"one trailing byte", good + "x"},
        {"a float out of range", EncodeSaveFile(R"({"value":1e40,"level":4})")},
    };
    // 1e40 in the last case is an ordinary JSON number and fits a double, but a 32-bit float ends
    // near 3.4e38. That file is intact as a container and refused for its content.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Starting each case from an empty folder keeps the damaged copy at number 1 and stops a
        // file kept by the previous case from satisfying the checks.
        fs::remove_all(dir);
        fs::create_directories(dir);
        Write(dir / "IncomeUpgrade.qrvs", c.bytes);
        const ShellRun r = Shell(Game("sim --seconds 3"));  // loads, then saves on quit
        ASSERT_EQ(r.code, 0) << r.output;
        EXPECT_NE(r.output.find("IncomeUpgrade.qrvs.damaged-1"), std::string::npos) << r.output;
        // Compares the bytes, so a copy that was repaired or written out anew would fail. The next
        // line then shows that the original name holds a readable save again.
        EXPECT_EQ(Bytes(dir / "IncomeUpgrade.qrvs.damaged-1"), c.bytes) << "the player's file is kept as it was";
        EXPECT_EQ(Shell(Run("save dump " + (dir / "IncomeUpgrade.qrvs").string())).code, 0) << "a fresh save was written";
    }
}

TEST_F(CommandLine, SaveWriteReplacesOnlyRegularFilesAndWritesOnlyWhatCanBeRead) {
    ASSERT_EQ(::mkfifo((dir / "pipe.qrvs").c_str(), 0644), 0);
    fs::create_directories(dir / "folder.qrvs");
    for (const char* name : {"pipe.qrvs", "folder.qrvs"}) {
        SCOPED_TRACE(name);
        // `{}` is a valid save text, so the target path is the only thing wrong with the command.
        const ShellRun r = Shell("printf '{}' | " + Run("save write " + (dir / name).string()));
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.output.find("not a regular file"), std::string::npos) << r.output;
    }
    struct stat info {};
    ASSERT_EQ(::lstat((dir / "pipe.qrvs").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(fs::is_directory(dir / "folder.qrvs"));

    // The largest text a save file holds goes in and comes out; one byte more is refused at write.
    const std::size_t envelope = EncodeSaveFile("").size() + 2;  // a length this size takes 3 bytes
    // The fixed part takes 8 characters, 6 in `{"k":"` and 2 in `"}`, so the text comes out
    // exactly `size` long: for 100 it holds 92 times x. A size below 8 would wrap round.
    const auto textOf = [](std::size_t size) { return "{\"k\":\"" + std::string(size - 8, 'x') + "\"}"; };
    // The limit applies to the file as a whole, so the text may take what the envelope leaves. The
    // envelope of an empty text has a one-byte length, hence the 2 added to it above.
    const std::size_t largest = kMaxSaveFileBytes - envelope;
    Write(dir / "largest.json", textOf(largest));
    Write(dir / "too-large.json", textOf(largest + 1));
    const fs::path file = dir / "Big.qrvs";
    ASSERT_EQ(Shell(Run("save write " + file.string()) + " < " + (dir / "largest.json").string()).code, 0);
    const ShellRun dump = Shell(Run("save dump " + file.string()) + " 2>&1 | wc -c");
    // One more than the text because dump ends with a newline. The error output is counted as
    // well, so even a warning would change the number.
    EXPECT_EQ(dump.output, std::to_string(largest + 1) + "\n") << "the whole text is read back";
    const ShellRun tooLarge = Shell(Run("save write " + (dir / "Bigger.qrvs").string()) + " < " +
                                    (dir / "too-large.json").string());
    EXPECT_EQ(tooLarge.code, 1);
    EXPECT_NE(tooLarge.output.find("too large"), std::string::npos) << tooLarge.output;
    // A refused write to a new name must leave nothing there, not even an empty file.
    EXPECT_FALSE(fs::exists(dir / "Bigger.qrvs"));
}

TEST_F(CommandLine, SaveDumpSaysWhatTheGameWillDoWithTheFile) {
    // Status 1 goes with texts the game refuses as a whole. A single field of the wrong type still
    // gives 0, because the rest of the save is used; the last row is the plain good case with
    // nothing to remark on.
    const struct {
        const char* text;
        int code;
        std::vector<std::string> said;
    } cases[] = {
        {R"({"value":NaN})", 1, {"not valid JSON", "refuses"}},
        {"[1,2,3]", 1, {"not an object", "refuses"}},
        {R"({"value":1e40})", 1, {"outside the range of a 32-bit float", "refuses"}},
        {R"({"value":"high","level":2})", 0, {"\"value\"", "keeps IncomeUpgrade's own value"}},
        {R"({"value":2.5,"level":2})", 0, {}},
    };
    const fs::path file = dir / "IncomeUpgrade.qrvs";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The encoder wraps the text without looking at it, which is how invalid JSON gets into a
        // proper container. `save write` could not be used to prepare these files.
        Write(file, EncodeSaveFile(c.text));
        const ShellRun r = Shell(Run("save dump " + file.string()));
        EXPECT_EQ(r.code, c.code) << r.output;
        EXPECT_EQ(r.output.rfind(std::string(c.text) + "\n", 0), 0u) << "the text is shown: " << r.output;
        for (const std::string& said : c.said) EXPECT_NE(r.output.find(said), std::string::npos) << r.output;
        // An empty list means that the output must be the text and its newline and nothing more,
        // so a needless warning on a good file fails the test.
        if (c.said.empty()) {
            EXPECT_EQ(r.output, std::string(c.text) + "\n");
        }
    }
}

TEST_F(CommandLine, PrefsDumpChangesNothingAndNeverPassesDamageOffAsEmpty) {
    // Written over the backup in the second half, once the main file is damaged too, so that
    // neither copy can be read.
    const std::string good = "popworks-prefs 1 crc32=00000000\n{}\n";  // a wrong CRC: damaged
    ASSERT_EQ(Shell(Game("--log-level error sim --seconds 3")).code, 0);  // a real profile
    // Taken before anything is damaged, to show later that the dump left the backup's bytes as
    // they were.
    const std::string backup = Bytes(dir / "prefs.json.bak");
    Write(dir / "prefs.json", "popworks-prefs 1 crc32=deadbeef\n{\"Money\":1}\n");
    const std::vector<std::string> before = Files();

    const ShellRun fromBackup = Shell(Run("prefs dump"));
    EXPECT_EQ(fromBackup.code, 0) << fromBackup.output;
    EXPECT_NE(fromBackup.output.find("CRC mismatch"), std::string::npos) << fromBackup.output;
    // The damaged main file says 1, so a balance beginning with 40 can only have come from the
    // backup.
    EXPECT_NE(fromBackup.output.find("\"Money\":40"), std::string::npos) << "the backup's keys: " << fromBackup.output;
    EXPECT_EQ(Files(), before) << "nothing moved aside or written";
    EXPECT_EQ(Bytes(dir / "prefs.json.bak"), backup);

    Write(dir / "prefs.json.bak", good);
    const ShellRun none = Shell(Run("prefs dump"));
    EXPECT_EQ(none.code, 1) << none.output;
    // Printing `{}` would look like a new player's empty settings, and a script reading the output
    // could not tell that from lost data.
    EXPECT_EQ(none.output.find("{}"), std::string::npos) << none.output;
    EXPECT_NE(none.output.find("no good copy"), std::string::npos) << none.output;
    EXPECT_EQ(Files(), before);
}

TEST_F(CommandLine, ScreenshotWritesAreCheckedToTheEnd) {
    // The limit of one block is smaller than the picture. Exceeding it normally kills a process
    // with SIGXFSZ; the trap ignores that signal, the program inherits this, and its write returns
    // an error instead. Both settings stay within the shell that runs the command.
    const struct {
        const char* label;
        std::string command;
    } cases[] = {
        {"a file of the system", Game("--log-level error play --frames 1 --size 64x64 --screenshot /proc/version")},
        // A full disk, as the file-size limit makes it: every write past the limit fails.
        {"a full disk", "trap '' XFSZ; ulimit -f 1; " +
                            Game("--log-level error play --frames 1 --size 256x256 --screenshot " + (dir / "full.png").string())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const ShellRun r = Shell(c.command);
        EXPECT_EQ(r.code, 1) << r.output;
        // A success message printed before the file was fully written and closed would be caught
        // here, even with the right exit status.
        EXPECT_EQ(r.output.find("wrote"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("cannot write"), std::string::npos) << r.output;
    }
    EXPECT_FALSE(fs::exists(dir / "full.png")) << "no partial picture is left behind";
}

// ---- Two programs, and stopping one -----------------------------------------------------------

TEST_F(CommandLine, ASecondProgramOnTheSameProfileIsRefused) {
    const std::string pid = StartLongSim();
    const ShellRun second = Shell(Game("--log-level error sim --seconds 1"));
    EXPECT_EQ(second.code, 1) << second.output;
    // The expected text holds the id of the background run, so the message has to name the process
    // that holds the folder and not just say that it is busy.
    EXPECT_NE(second.output.find("in use by another popworks (process " + pid + ")"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("\"frames\""), std::string::npos) << second.output;
    const ShellRun play = Shell(Game("play --frames 1 --screenshot " + (dir / "x.png").string()));
    EXPECT_EQ(play.code, 1) << play.output;
    EXPECT_NE(Shell(Run("prefs dump")).code, 1) << "reading alongside a running game is fine";
    // The first program has to be gone before the next line, since that run succeeds only if the
    // folder has been released.
    StopAndWait(pid, "TERM");
    EXPECT_EQ(Shell(Game("--log-level error sim --seconds 0")).code, 0) << "the folder is free again";
}

TEST_F(CommandLine, SimStoppedBySignalQuitsAsTheGameQuits) {
    for (const char* signal : {"INT", "TERM", "HUP"}) {
        SCOPED_TRACE(signal);
        // StartLongSim takes "Money" in prefs.json as its sign that the game has begun. A file
        // left from the previous signal would satisfy it at once, and the signal would arrive too
        // early.
        fs::remove_all(dir);
        fs::create_directories(dir);
        StopAndWait(StartLongSim(), signal);
        // The report goes to standard output at the end of a run, so a complete JSON object in
        // this file shows that the signal led to an orderly end.
        const auto report = nlohmann::json::parse(Bytes(dir / "sim.out"), nullptr, false);
        ASSERT_TRUE(report.is_object()) << Bytes(dir / "sim.out");
        EXPECT_EQ(report["stoppedBy"], std::string("SIG") + signal);
        // The saves of quit: every saving component's asset is on disk.
        for (const char* asset : {"IncomeUpgrade", "SpeedUpgrade", "ArmsUpgrade", "DispenserUpgrade", "DispensersData"}) {
            EXPECT_TRUE(fs::exists(dir / (std::string(asset) + ".qrvs"))) << asset;
        }
    }
}

// One runner: with or without a player, a run takes --minutes, reports the same keys, and ends
// with the same exit status for the same ending (128 + the signal for a stop).
TEST_F(CommandLine, SimWithAndWithoutAPlayerIsOneRunWithOneReport) {
    std::map<std::string, nlohmann::json> reports;
    for (const std::string player : {"", " --player none"}) {
        // 0.05 minutes × 60 = 3 seconds. The player text carries its own leading space, so the
        // empty one leaves the command without the option.
        const ShellRun r = Shell("{ " + Game("--log-level error sim --minutes 0.05 --date 2026-03-02" + player) + " 2>/dev/null; }");
        ASSERT_EQ(r.code, 0) << r.output;
        reports[player] = nlohmann::json::parse(r.output, nullptr, false);
        ASSERT_TRUE(reports[player].is_object()) << r.output;
        EXPECT_NEAR(reports[player]["gameSeconds"].get<double>(), 3.0, 0.05) << "--minutes 0.05 is three seconds";
        // The second run must begin on a fresh profile as the first did.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Collects the names at the top level alone. Nested keys and values may differ between the two
    // runs without failing the comparison.
    auto keys = [](const nlohmann::json& report) {
        std::vector<std::string> names;
        for (const auto& item : report.items()) names.push_back(item.key());
        return names;
    };
    EXPECT_EQ(keys(reports[""]), keys(reports[" --player none"]));
    for (const char* key : {"levelsPassed", "rewardedOffers", "adverts", "purchases", "saves"})
        EXPECT_TRUE(reports[""].contains(key)) << key;

    for (const std::string player : {"", " --player greedy"}) {
        SCOPED_TRACE("player:" + player);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // One shell starts the run, waits for the stored money, sends the signal and collects the
        // exit status. `wait` works only for a shell's own children, so StartLongSim, whose shell
        // has already ended, can't be used here.
        const ShellRun r = Shell("{ " + Game("--log-level error sim --seconds 100000" + player) + " >" +
                                 (dir / "out").string() + " 2>/dev/null & pid=$!; for i in $(seq 400); do grep -qs '\"Money\"' " +
                                 (dir / "prefs.json").string() + " && break; sleep 0.05; done; kill -HUP $pid; wait $pid; echo $?; }");
        // SIGHUP is signal 1, so 128 + 1 = 129. The run's own streams are redirected, which leaves
        // the echoed status as the whole output.
        EXPECT_EQ(r.output, "129\n") << "128 + SIGHUP";
        const auto report = nlohmann::json::parse(Bytes(dir / "out"), nullptr, false);
        ASSERT_TRUE(report.is_object()) << Bytes(dir / "out");
        EXPECT_EQ(report["stoppedBy"], "SIGHUP");
        EXPECT_FALSE(report.contains("stopped"));
    }
}

// Every output is checked to its close: a report, a trace or a dump that could not be written is
// exit status 1 and says so; a trace that is no regular file is refused before the run.
TEST_F(CommandLine, OutputsThatCannotBeWrittenAreFailures) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    // /dev/full can be opened but refuses what is written to it, so those two rows test the
    // writing and the rest test the opening. Sending the report to /dev/null leaves the trace as
    // the one output that can fail.
    const struct {
        const char* label;
        std::string command;
        const char* says;
    } cases[] = {
        {"the report to a full device", "{ " + Game("--log-level error sim --seconds 1") + " >/dev/full; }", "cannot write the report"},
        {"a trace on a full device", Game("--log-level error sim --seconds 1 --report /dev/null --money-trace /dev/full"),
         "money trace"},
        {"a trace in a folder that is not there",
         Game("--log-level error sim --seconds 1 --report /dev/null --money-trace " + (dir / "no" / "trace").string()),
         "cannot be opened"},
        // No reader: opening it would wait for one before the first frame.
        {"a trace that is a FIFO",
         "timeout 60 " + Game("--log-level error sim --seconds 1 --report /dev/null --money-trace " + (dir / "fifo").string()),
         "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const ShellRun r = Shell(c.command);
        // A hang on the FIFO would end with 124 from timeout, so requiring 1 also shows that the
        // program stopped by itself.
        EXPECT_EQ(r.code, 1) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

// A disk that takes no more bytes (here the file-size limit, which also sends SIGXFSZ): the run
// goes on, keeps trying, and says at the end that the progress is not on disk.
TEST_F(CommandLine, SavesThatFailAreReportedNotPassedOffAsSuccess) {
    // Under the limit no file takes the error output either: both go to the pipe, the report last.
    const ShellRun r = Shell("{ ulimit -f 0; " + Game("--log-level error sim --seconds 20") + "; }");
    // The limit is set inside the shell that runs the command and ends with it, so the test's own
    // process can still write files. The run finishes, yet its status has to be 1 because nothing
    // was saved.
    EXPECT_EQ(r.code, 1) << r.output;
    // Log lines and the report share one stream, so the report is found by its opening lines. This
    // depends on "player" being the first key and on an indent of two; what stands before this
    // point is the log, searched separately below.
    const std::size_t start = r.output.find("{\n  \"player\"");
    ASSERT_NE(start, std::string::npos) << r.output;
    const auto report = nlohmann::json::parse(r.output.substr(start), nullptr, false);
    ASSERT_TRUE(report.is_object()) << r.output;
    EXPECT_GT(report["saves"]["failedWrites"].get<int>(), 1) << "it kept trying";
    // "File too large" is the system's text for EFBIG, the error of a write past the size limit,
    // so the report passes on the actual cause.
    EXPECT_NE(report["saves"]["unsaved"].get<std::string>().find("File too large"), std::string::npos) << report["saves"];
    EXPECT_NE(r.output.substr(0, start).find("progress is not on disk"), std::string::npos) << r.output;
}

// Each option is read in its own unit, within its own bounds, at the door (exit status 2, before
// any run or player starts).
TEST_F(CommandLine, OptionsAreRefusedInTheirOwnUnitAtTheDoor) {
    // In double quotes the shell still runs `$(printf ...)`, which is how raw bytes get into an
    // argument. Octal 377 is the byte 0xFF, which UTF-8 never uses; 303 opens a two-byte character
    // that then ends too soon.
    const struct {
        std::string args;
        const char* says;
    } cases[] = {
        {"balance --players abc", "whole number of players"},
        {"balance --jobs 0", "whole number of jobs"},
        {"balance --minutes 2x", "number of minutes"},
        {"sim --minutes abc", "number of minutes"},
        {"sim --seconds abc", "number of seconds"},
        {"sim --player greedy --minutes 1e11", "minutes (what the game clock can hold)"},
        {"sim --player greedy --minutes 153722867281", "minutes (what the game clock can hold)"},
        {"sim --minutes 1 --seconds 1", "excludes"},
        {"sim --date garbage", "YYYY-MM-DD"},
        {"sim --player greedy --date 2262-04-12", "YYYY-MM-DD from 1970-01-01 to 2200-12-31"},
        {"balance --date 2026-13-01", "YYYY-MM-DD"},
        {"sim --seconds 1 --set \"OVMaxSettings.androidBannerAdUnitId=$(printf '\\377')\"", "not valid UTF-8"},
        {"sim --seconds 1 --set \"OVGameAnalyticsSettings.gameKey=$(printf 'a\\303')\"", "not valid UTF-8"},
        {"balance --players 1 --minutes 1 --set \"OVMaxSettings.androidBannerAdUnitId=$(printf '\\377')\"", "not valid UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // The balance command gets a folder for its output, below the test's own, so that a
        // missing --out can't be the reason for the refusal.
        const bool balance = c.args.rfind("balance", 0) == 0;
        const ShellRun r = Shell(Game(c.args + (balance ? " --out " + (dir / "out").string() : "")));
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        // The sim rows would store their settings in this folder if they ran, so a missing
        // prefs.json shows that they stopped at the options. The balance rows are judged by status
        // and message alone.
        if (!balance) {
            EXPECT_FALSE(fs::exists(dir / "prefs.json")) << "nothing ran";
        }
    }
}

}  // namespace
}  // namespace pw::test
