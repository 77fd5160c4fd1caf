// The popworks command line from the outside: the headless run and its report, save files in
// and out, the stored settings, and clear refusals of bad input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/popworks_program.h"

namespace pw::test {
namespace {

namespace fs = std::filesystem;

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Popworks())) << Popworks() << " is not built";
        fs::create_directories(dir);
    }
    ~CommandLine() override { fs::remove_all(dir); }
    std::string Run(const std::string& args) { return Popworks().string() + " --data-dir " + dir.string() + " " + args; }

    fs::path dir = fs::temp_directory_path() /
                   ("pw-cli-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(CommandLine, SimRunsTheGameAndItsMoneyIsStored) {
    const ShellRun r = Shell(Run("--log-level error sim --seconds 40"));
    ASSERT_EQ(r.code, 0) << r.output;
    const auto report = nlohmann::json::parse(r.output, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << r.output;
    EXPECT_EQ(report["scene"], "Game");
    EXPECT_EQ(report["frames"], 2400);
    EXPECT_GT(report["pops"].get<int>(), 0) << "the saved board's dispenser makes kernels pop";
    const int money = report["money"].get<int>();
    EXPECT_GT(money, 0);
    // One x-reward offer is up by then; without an ad module nothing claims it, so no gate opened.
    const auto& offers = report["rewardedOffers"];
    ASSERT_EQ(offers["shown"].size(), 1u) << offers.dump();
    EXPECT_NE(offers["shown"][0].get<std::string>().find("Offer"), std::string::npos);
    EXPECT_EQ(offers["gateOpenings"], 0);
    EXPECT_EQ(offers["gatesOpen"], false);
    EXPECT_EQ(offers["dispenserGatesShown"], 0);

    const ShellRun prefs = Shell(Run("prefs dump"));
    ASSERT_EQ(prefs.code, 0) << prefs.output;
    const auto stored = nlohmann::json::parse(prefs.output, nullptr, false);
    ASSERT_TRUE(stored.is_object()) << prefs.output;
    EXPECT_EQ(stored["Money"].get<int>(), money) << "the run's money is on disk after it ends";
}

TEST_F(CommandLine, SimAndPlayStartThePrototypeSceneWhenAskedAndRefuseUnknownScenes) {
    const ShellRun r = Shell(Run("--log-level error sim --scene prototype --seconds 20"));
    ASSERT_EQ(r.code, 0) << r.output;
    const auto report = nlohmann::json::parse(r.output, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << r.output;
    EXPECT_EQ(report["scene"], "Prototype");
    EXPECT_GT(report["prototypeScore"].get<int>(), 0) << "the feeder's pile went down the slide into the package";
    EXPECT_EQ(report["money"], 0) << "the prototype pays nothing into the player's progress";

    for (const char* command : {"sim", "play"}) {
        const ShellRun bad = Shell(Run(std::string(command) + " --scene attic"));
        EXPECT_EQ(bad.code, 2) << command;
        EXPECT_NE(bad.output.find("--scene"), std::string::npos) << bad.output;
        EXPECT_NE(bad.output.find("prototype"), std::string::npos) << "it names the scenes there are: " << bad.output;
    }
    const ShellRun tap = Shell(Run("play --tap 10,20 --screenshot " + (dir / "never.png").string()));
    EXPECT_EQ(tap.code, 2);
    EXPECT_NE(tap.output.find("X,Y@FRAME"), std::string::npos) << tap.output;
    EXPECT_FALSE(fs::exists(dir / "never.png"));
}

TEST_F(CommandLine, SaveFilesGoInAndOut) {
    const fs::path file = dir / "IncomeUpgrade.qrvs";
    const ShellRun write = Shell("printf '{ \"value\": 1.1, \"level\": 2 }' | " + Run("save write " + file.string()));
    ASSERT_EQ(write.code, 0) << write.output;
    const ShellRun dump = Shell(Run("save dump " + file.string()));
    EXPECT_EQ(dump.code, 0);
    EXPECT_EQ(dump.output, "{\"value\":1.1,\"level\":2}\n");

    const ShellRun notObject = Shell("printf '[1, 2]' | " + Run("save write " + file.string()));
    EXPECT_EQ(notObject.code, 1);
    EXPECT_EQ(Shell(Run("save dump " + file.string())).output, dump.output) << "a refused write keeps the file";

    std::ofstream(dir / "junk.qrvs") << "not a save file";
    const ShellRun junk = Shell(Run("save dump " + (dir / "junk.qrvs").string()));
    EXPECT_EQ(junk.code, 1);
    EXPECT_NE(junk.output.find("junk.qrvs"), std::string::npos) << "the error names the file: " << junk.output;
}

TEST_F(CommandLine, BadOptionsAreRefusedClearly) {
    const ShellRun level = Shell(Run("--log-level loud prefs dump"));
    EXPECT_NE(level.code, 0);
    EXPECT_NE(level.output.find("--log-level"), std::string::npos) << level.output;
    const ShellRun version = Shell(Popworks().string() + " --version");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.output.rfind("popworks ", 0), 0u) << version.output;
}

}  // namespace
}  // namespace pw::test
