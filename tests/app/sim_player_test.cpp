// The automatic players of `popworks sim --player` and the balancing report, from the outside:
// what a greedy player achieves from a fresh profile, that what it leaves on disk loads back into
// the same board, that a report is the same byte for byte for the same seed and options however
// long the network takes to answer, and that the balance page draws exactly the figures of its
// JSON.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/support/loopback_server.h"
#include "tests/support/file_text.h"
#include "tests/support/popworks_program.h"
#include "tests/support/program_geolocation.h"

namespace pw::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json ReadJson(const fs::path& path) { return json::parse(ReadText(path), nullptr, false); }

class SimPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Popworks())) << Popworks() << " is not built";
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~SimPlayer() override { fs::remove_all(dir); }
    // A sim with a fresh profile of its own under `name`, asking `lookup` (this test's own
    // server unless said otherwise) where the player is.
    ShellRun Sim(const std::string& name, const std::string& args, std::uint64_t seed = 7) {
        return SimAsking(geolocation, name, args, seed);
    }
    ShellRun SimAsking(const ProgramGeolocation& lookup, const std::string& name, const std::string& args, std::uint64_t seed) {
        return Shell(Popworks().string() + " --data-dir " + (dir / name).string() + " --seed " + std::to_string(seed) +
                     " --log-level error sim --date 2026-03-02 " + args + lookup.Option());
    }

    ProgramGeolocation geolocation;
    fs::path dir = fs::temp_directory_path() / ("pw-player-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// The text of the first object called `name` in a scene dump, or "" when there is none.
std::string DumpedText(const json& scene, const std::string& name) {
    for (const json& o : scene["objects"])
        if (o["name"] == name)
            for (const json& c : o["components"])
                if (c["fields"].contains("text")) return c["fields"]["text"];
    return "";
}

int CountComponents(const json& scene, const std::string& type) {
    int n = 0;
    for (const json& o : scene["objects"])
        for (const json& c : o["components"]) n += c["type"] == type ? 1 : 0;
    return n;
}

TEST_F(SimPlayer, GreedyPlayerBuildsUpFromAFreshProfileAndItsSavesLoadBackIntoTheSameBoard) {
    const ShellRun run = Sim("profile", "--player greedy --minutes 4 --report " + (dir / "report.json").string() + " --dump-scene " +
                                            (dir / "end.json").string());
    ASSERT_EQ(run.code, 0) << run.output;
    const json report = ReadJson(dir / "report.json");
    ASSERT_TRUE(report.is_object()) << ReadText(dir / "report.json");

    EXPECT_GE(report["lowestMoney"].get<int>(), 0);
    for (const json& sample : report["moneyOverTime"]) EXPECT_GE(sample["money"].get<int>(), 0) << sample.dump();
    ASSERT_GE(report["purchases"].size(), 5u) << "the starting money and the first pops buy upgrades";
    double last = 0.0;
    for (const json& p : report["purchases"]) {
        EXPECT_GE(p["t"].get<double>(), last) << "purchases in the order they were made";
        last = p["t"].get<double>();
        if (!p["free"].get<bool>()) {
            EXPECT_GT(p["price"].get<int>(), 0) << p.dump();
        }
    }
    EXPECT_EQ(report["dailyRewardsClaimed"], 1) << "the first day's reward is claimed on the calendar it shows";
    EXPECT_GT(report["taps"]["machine"].get<int>(), 0);
    EXPECT_GE(report["merges"].size(), 1u) << "three first dispensers merge";
    EXPECT_GT(report["pops"].get<int>(), 0);

    // The level goals mean a new player's first full plate to win the first level (about 100 game
    // seconds in); a sweep that spills more than usual leaves it to the second plate (about 150 s
    // in, as with this seed). Either way level 1 is won by the end of the second sweep, within
    // three game minutes, and the player goes on from the win panel to the next level.
    const json& swipes = report["delivery"]["swipes"];
    ASSERT_GE(report["levelsWon"].size(), 1u) << report.dump();
    const json& first = report["levelsWon"][0];
    EXPECT_EQ(first["level"], 1);
    ASSERT_GE(swipes.size(), 1u) << report["delivery"].dump();
    EXPECT_GE(first["t"].get<double>(), swipes[0]["at"].get<double>()) << "won by a sweep";
    if (swipes.size() > 2) {
        EXPECT_LT(first["t"].get<double>(), swipes[2]["at"].get<double>()) << "by the second sweep";
    }
    EXPECT_LT(first["t"].get<double>(), 180.0);
    // On from the win panel by either of its buttons: the go-on one, or the tripled prize, whose
    // paid advert loads the next level itself. A kind never tapped is absent from the taps.
    const json& taps = report["taps"];
    EXPECT_GE(taps.value("winPanelGoOn", 0) + taps.value("winPanelOffer", 0), 1) << taps.dump();
    // Every offer kind a person could tap is claimed: the round offers keep their images on
    // children, and the player presses them all the same. The big corn and the fever come after a
    // minute, one of the three x-reward offers after half a minute, each again after its boost.
    const json& placements = report["adverts"]["byPlacement"];
    auto asked = [&](const char* placement) { return placements.contains(placement) ? placements[placement]["asked"].get<int>() : 0; };
    EXPECT_GE(taps.value("rewardedOffer", 0), 3) << taps.dump();
    EXPECT_GE(asked("Big Corn Offer"), 1) << placements.dump();
    EXPECT_GE(asked("Fever Offer"), 1) << placements.dump();
    EXPECT_GE(asked("Speed Offer") + asked("Gate Offer") + asked("Income Offer"), 1) << placements.dump();
    // The panel's dim covers the upgrade buttons while it shows: buying again means it was left.
    EXPECT_GT(report["purchases"].back()["t"].get<double>(), first["t"].get<double>()) << "play went on after the win";
    EXPECT_GE(report["levelsPassed"].get<int>(), 1);
    // One progress line per game minute on the terminal, and the summary.
    EXPECT_NE(run.output.find("[sim 0:04:00] money "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("popworks sim: greedy player"), std::string::npos) << run.output;

    // The end of the run as the screen showed it: the balance on the money label is the stored one.
    const json end = ReadJson(dir / "end.json");
    ASSERT_TRUE(end.is_object());
    EXPECT_EQ(DumpedText(end, "Money Label"), std::to_string(report["money"].get<int>()));
    const ShellRun prefs = Shell(Popworks().string() + " --data-dir " + (dir / "profile").string() + " prefs dump");
    EXPECT_EQ(json::parse(prefs.output, nullptr, false)["Money"], report["money"]);

    // Started again on what it left, untouched for the opening and a second of the game: the same
    // board, and every save file it writes on quitting holds what it read (the upgrades' levels
    // and prices, the dispensers).
    std::map<std::string, std::string> saved;
    for (const auto& entry : fs::directory_iterator(dir / "profile"))
        if (entry.path().extension() == ".qrvs") saved[entry.path().filename().string()] = ReadText(entry.path());
    EXPECT_GE(saved.size(), 5u);
    const ShellRun again = Sim("profile", "--player none --seconds 3 --report " + (dir / "again.json").string() + " --dump-scene " +
                                              (dir / "reloaded.json").string());
    ASSERT_EQ(again.code, 0) << again.output;
    const json reloaded = ReadJson(dir / "reloaded.json");
    EXPECT_EQ(reloaded["scene"], "Game");
    EXPECT_EQ(CountComponents(end, "DispenserController"), CountComponents(reloaded, "DispenserController"));
    EXPECT_GT(CountComponents(end, "DispenserController"), 1);
    for (const auto& [file, bytes] : saved) EXPECT_EQ(ReadText(dir / "profile" / file), bytes) << file;
    const json money = ReadJson(dir / "again.json")["moneyOverTime"];
    EXPECT_EQ(money.front()["money"], report["money"]) << "the balance it started with is the one it saved";
}

TEST_F(SimPlayer, PlayersDifferOnlyInWhatTheyTouch) {
    std::map<std::string, json> reports;
    for (const char* player : {"none", "tapper", "greedy"}) {
        const ShellRun run = Sim(player, std::string("--player ") + player + " --minutes 1 --report " + (dir / player).string() + ".json");
        ASSERT_EQ(run.code, 0) << run.output;
        reports[player] = ReadJson(dir / (std::string(player) + ".json"));
    }
    EXPECT_TRUE(reports["none"]["taps"].empty());
    EXPECT_TRUE(reports["none"]["purchases"].empty());
    EXPECT_EQ(reports["tapper"]["taps"].size(), 1u) << "the tapper only taps the machine: " << reports["tapper"]["taps"].dump();
    EXPECT_GE(reports["tapper"]["taps"]["machine"].get<int>(), 200) << "four taps a second for a minute";
    EXPECT_TRUE(reports["tapper"]["purchases"].empty());
    EXPECT_FALSE(reports["greedy"]["purchases"].empty());
    EXPECT_GT(reports["tapper"]["pops"].get<int>(), reports["none"]["pops"].get<int>()) << "tapping boosts the stirrer";

    const ShellRun bad = Sim("bad", "--player lazy");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.output.find("none, tapper, greedy, engaged, casual or idle"), std::string::npos) << bad.output;
    const ShellRun date = Shell(Popworks().string() + " --data-dir " + (dir / "bad").string() + " sim --player none --date 2026-02-30" + geolocation.Option());
    EXPECT_EQ(date.code, 2);
    EXPECT_NE(date.output.find("YYYY-MM-DD"), std::string::npos) << date.output;
}

// A profile's advert budget holds whatever the game offers: the greedy player takes every advert
// it is offered, the casual one (12 an hour) and the idle one (4 an hour, a quarter of the time at
// the screen) at most one in their first three minutes. Presence shows in the taps on the machine.
TEST_F(SimPlayer, ProfilesWatchNoMoreAdvertsThanTheyAgreeTo) {
    std::map<std::string, json> reports;
    const char* kPlayers[] = {"greedy", "casual", "idle"};
    std::map<std::string, ShellRun> runs;
    {
        std::vector<std::thread> sims;  // side by side: each is a process of its own
        for (const char* player : kPlayers) runs[player];
        for (const char* player : kPlayers)
            sims.emplace_back([&, player] {
                runs.at(player) = Sim(player, std::string("--player ") + player + " --minutes 3 --report " + (dir / player).string() + ".json");
            });
        for (std::thread& t : sims) t.join();
    }
    for (const char* player : kPlayers) {
        ASSERT_EQ(runs[player].code, 0) << runs[player].output;
        reports[player] = ReadJson(dir / (std::string(player) + ".json"));
        EXPECT_EQ(reports[player]["player"], player);
    }
    auto rewardedAsked = [](const json& report) {
        int n = 0;
        for (const auto& [placement, entry] : report["adverts"]["byPlacement"].items())
            if (entry["kind"] == "rewarded") n += entry["asked"].get<int>();
        return n;
    };
    EXPECT_GE(rewardedAsked(reports["greedy"]), 10) << reports["greedy"]["adverts"].dump();
    EXPECT_LE(rewardedAsked(reports["casual"]), 1) << reports["casual"]["adverts"].dump();
    EXPECT_LE(rewardedAsked(reports["idle"]), 1) << reports["idle"]["adverts"].dump();
    EXPECT_FALSE(reports["casual"]["purchases"].empty()) << "it still buys what it can afford";
    const int greedyTaps = reports["greedy"]["taps"].value("machine", 0), idleTaps = reports["idle"]["taps"].value("machine", 0);
    EXPECT_LT(idleTaps * 4, greedyTaps) << "an eighth of the rate, a quarter of the time";
}

// The profiles are data: a broken file is refused with its fault, before any play.
TEST_F(SimPlayer, ABrokenProfileFileIsRefusedWithItsFault) {
    const fs::path content = dir / "content";
    fs::create_directories(content / "players");
    fs::copy(Popworks().parent_path().parent_path() / "share" / "popworks" / "data", content / "data",
             fs::copy_options::recursive);
    struct Case {
        std::string text, says;
    } cases[] = {
        {"not json", "are not a JSON object with a \"profiles\" list"},
        {R"({"profiles":[{"name":"greedy","tapsPerSecond":-1,"pressesButtons":true,"presentShare":1,"sessionMinutes":1,"advertsPerHour":null,"reactionSeconds":1}]})",
         "profile \"greedy\": \"tapsPerSecond\" must lie between"},
        {R"({"profiles":[{"name":"greedy","tapsPerSecond":1,"pressesButtons":true,"presentShare":1,"sessionMinutes":1,"advertsPerHour":"many","reactionSeconds":1}]})",
         "\"advertsPerHour\" must be a number"},
        {R"({"profiles":[]})", "name no profile"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        std::ofstream(content / "players" / "profiles.json", std::ios::trunc) << k.text;
        const ShellRun run = Shell(Popworks().string() + " --content-dir " + content.string() + " --data-dir " + (dir / "p").string() +
                                   " sim --player greedy --seconds 1" + geolocation.Option());
        EXPECT_EQ(run.code, 2) << run.output;
        EXPECT_NE(run.output.find(k.says), std::string::npos) << run.output;
    }
}

// Per placement, what the analytics service was told about the adverts of a run: shows and
// rewards (ad events), and rewarded requests answered "not ready" (their design event).
struct AnalyticsAdverts {
    std::map<std::string, int> shown, rewarded;
    int notReady = 0;
};

AnalyticsAdverts ReadAnalyticsAdverts(const fs::path& file) {
    AnalyticsAdverts out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const json call = json::parse(line, nullptr, false);
        if (call["call"] == "adEvent" && call["type"] != "Banner") {
            if (call["action"] == "Show") ++out.shown[call["placement"]];
            if (call["action"] == "RewardReceived") ++out.rewarded[call["placement"]];
        } else if (call["call"] == "designEvent" && call["eventId"].get<std::string>().find(":NoAdReady") != std::string::npos) {
            ++out.notReady;
        }
    }
    return out;
}

TEST_F(SimPlayer, AdvertOutcomesByPlacementAgreeWithTheNetworksRecordAndTheAnalyticsEvents) {
    struct Case {
        const char* name;
        const char* args;
        bool rewardBeforeClose;
        bool rewardsReachTheGame = true;
    };
    // The greedy player asks for rewarded adverts (offers, free upgrades) at a fill rate that
    // leaves some unanswered, and clicks half of what it sees; the tapper asks for none, so the
    // pacing's own timer shows interstitials. A reward reported after the close is paid like one
    // reported before it, unless it comes later than the module waits for it: then the network
    // gave a reward the game never paid, and the report says so. A skipped advert earns none.
    const Case cases[] = {
        {"greedy", "--player greedy --minutes 3 --set AdNetworkSettings.fillRate=0.7 --set AdNetworkSettings.clickRate=0.5", true},
        {"late-reward", "--player greedy --minutes 2 --set AdNetworkSettings.rewardBeforeClose=false", false},
        {"too-late-reward",
         "--player greedy --minutes 2 --set AdNetworkSettings.rewardBeforeClose=false --set AdNetworkSettings.rewardDelaySeconds=3",
         false, false},
        {"skipped", "--player greedy --minutes 2 --set AdNetworkSettings.skipAfterSeconds=2", true},
        {"tapper", "--player tapper --minutes 7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / (std::string(c.name) + ".json");
        const ShellRun run = Sim(c.name, std::string(c.args) + " --report " + file.string());
        ASSERT_EQ(run.code, 0) << run.output;
        const json report = ReadJson(file);
        const json& ads = report["adverts"];
        const json& events = ads["network"]["events"];
        const auto heard = [&events](const char* format, const char* event) {
            return events.contains(format) ? events[format].value(event, 0) : 0;
        };
        const AnalyticsAdverts analytics = ReadAnalyticsAdverts(dir / c.name / "analytics_service.jsonl");

        std::map<std::string, int> showsAsked, closes;  // by format, from the placements
        int shown = 0, notReady = 0, interstitials = 0, clicked = 0, networkOnly = 0;
        double revenue = 0.0;
        for (const auto& [placement, p] : ads["byPlacement"].items()) {
            SCOPED_TRACE(placement);
            const std::string kind = p["kind"];
            shown += p["shown"].get<int>();
            clicked += p["clicked"].get<int>();
            revenue += p["revenue"].get<double>();
            if (kind == "banner") continue;
            const std::string format = kind == "rewarded" ? "REWARDED" : "INTER";
            // Every request was answered: not ready at once, or by the network displaying or failing.
            EXPECT_EQ(p["asked"].get<int>(), p["notReady"].get<int>() + p["failed"].get<int>() + p["shown"].get<int>());
            showsAsked[format] += p["asked"].get<int>() - p["notReady"].get<int>();
            EXPECT_EQ(p["shown"], analytics.shown.count(placement) ? analytics.shown.at(placement) : 0);
            if (kind == "rewarded") {
                // The network's rewards: those its caller was paid, and those nobody heard of.
                EXPECT_EQ(p["rewarded"].get<int>() + p["networkRewardsNotReceived"].get<int>(),
                          analytics.rewarded.count(placement) ? analytics.rewarded.at(placement) : 0);
                if (c.rewardsReachTheGame) {
                    EXPECT_EQ(p["networkRewardsNotReceived"], 0) << "every reward the network gave reached its caller";
                } else {
                    EXPECT_EQ(p["rewarded"], 0) << "no reward came in time";
                    networkOnly += p["networkRewardsNotReceived"].get<int>();
                }
                closes[format] += p["rewarded"].get<int>() + p["closedWithoutReward"].get<int>();
                notReady += p["notReady"].get<int>();
            } else {
                closes[format] += p["closed"].get<int>();
                interstitials += p["shown"].get<int>();
            }
        }
        for (const char* format : {"REWARDED", "INTER"}) {
            SCOPED_TRACE(format);
            EXPECT_EQ(showsAsked[format], heard(format, "displayed") + heard(format, "displayFailed"))
                << "a show reached the network per request it could serve";
            const int closed = heard(format, "hidden");
            EXPECT_TRUE(closes[format] == closed || closes[format] + 1 == closed) << "one advert may still be on screen at the end";
        }
        EXPECT_EQ(notReady, analytics.notReady);
        EXPECT_EQ(clicked, ads["network"]["clicks"]) << "every click belongs to one placement";
        EXPECT_EQ(clicked, heard("INTER", "clicked") + heard("REWARDED", "clicked") + heard("BANNER", "clicked"));
        EXPECT_EQ(heard("BANNER", "revenuePaid") + heard("INTER", "revenuePaid") + heard("REWARDED", "revenuePaid"),
                  ads["network"]["impressions"]);
        EXPECT_EQ(shown, ads["network"]["impressions"]) << "every paid impression belongs to one placement";
        EXPECT_NEAR(ads["revenue"].get<double>(), revenue, 1e-9);
        EXPECT_NEAR(revenue, 0.01 * shown, 1e-9) << "the network's revenue per impression";

        // The interstitials on screen, in order, and the pacing between them.
        const json& shows = ads["interstitialsShown"];
        EXPECT_EQ(static_cast<int>(shows.size()), interstitials);
        ASSERT_EQ(ads["interstitialGaps"].size(), shows.empty() ? 0 : shows.size() - 1);
        for (const json& gap : ads["interstitialGaps"]) {
            if (gap["paced"].get<bool>()) {
                EXPECT_GE(gap["gap"].get<double>(), ads["interstitialCooldown"].get<double>()) << gap.dump();
            }
        }

        // A free upgrade is a purchase at price 0, made when its advert's caller heard "success".
        std::map<std::string, int> freeBought;
        for (const json& purchase : report["purchases"])
            if (purchase["advert"].get<bool>()) {
                EXPECT_EQ(purchase["price"], 0);
                EXPECT_TRUE(purchase["free"].get<bool>());
                ++freeBought[purchase["upgrade"]];
            }
        int freeTotal = 0;  // counted before the lookups below add placements at 0
        for (const auto& [placement, count] : freeBought) freeTotal += count;
        for (const auto& [placement, p] : ads["byPlacement"].items())
            if (placement.find(" Button") != std::string::npos && p["kind"] == "rewarded") {
                EXPECT_EQ(freeBought[placement], p["rewarded"].get<int>()) << placement;
            }

        if (std::string(c.name) == "tapper") {
            EXPECT_GE(interstitials, 2) << "the pacing's own timer, twice: " << ads.dump();
        } else {
            EXPECT_GE(analytics.shown.size(), 2u) << "rewarded adverts at several placements";
        }
        if (!c.rewardBeforeClose) {
            EXPECT_FALSE(analytics.rewarded.empty()) << "the network paid rewards, after the close";
            EXPECT_EQ(freeTotal > 0, c.rewardsReachTheGame) << "and the game paid them when they came in time";
            EXPECT_EQ(networkOnly > 0, !c.rewardsReachTheGame);
        }
        if (std::string(c.name) == "skipped") {
            EXPECT_TRUE(analytics.rewarded.empty()) << "a skipped advert earns nothing";
            EXPECT_GT(closes["REWARDED"], 0);
            for (const auto& [placement, p] : ads["byPlacement"].items())
                if (p["kind"] == "rewarded") {
                    EXPECT_EQ(p["rewarded"], 0) << placement;
                    EXPECT_LE(p["shown"].get<int>() - p["closedWithoutReward"].get<int>(), 1) << placement << ": all but one on screen at the end";
                }
        }
        if (std::string(c.name) == "greedy") {
            EXPECT_GT(notReady, 0) << "at fill 0.7 some requests find no advert";
            EXPECT_GT(clicked, 0) << "half the adverts shown are clicked";
            EXPECT_GT(freeTotal, 0);
        }
    }
}

// The geolocation answer starts the advertising, so the game time it lands at shapes the whole
// report: it must not depend on how long the service took in wall-clock time, nor on how fast
// the machine ran the frames meanwhile.
TEST_F(SimPlayer, TheSameSeedAndOptionsGiveTheSameReportByteForByte) {
    const ProgramGeolocation late(std::chrono::milliseconds(300));
    const struct {
        std::string name;
        const ProgramGeolocation& lookup;
        int seed;
    } runs[] = {{"at-once", geolocation, 11}, {"late", late, 11}, {"late-again", late, 11}, {"other-seed", geolocation, 12}};
    std::map<std::string, std::string> reports;
    for (const auto& r : runs) {
        const fs::path file = dir / (r.name + ".json");
        const ShellRun run = SimAsking(r.lookup, r.name, "--player greedy --minutes 2 --report " + file.string(), r.seed);
        ASSERT_EQ(run.code, 0) << run.output;
        reports[r.name] = ReadText(file);
    }
    ASSERT_FALSE(reports["at-once"].empty());
    EXPECT_EQ(late.lookups(), 2) << "each run asked the slow service";
    EXPECT_EQ(reports["at-once"], reports["late"]) << "a slow answer lands at the same game time as a quick one";
    EXPECT_EQ(reports["late"], reports["late-again"]);
    EXPECT_NE(reports["at-once"], reports["other-seed"]) << "another seed plays another game";
}

TEST_F(SimPlayer, AGeolocationServiceThatNeverAnswersGivesTheSameReportEveryTime) {
    const ProgramGeolocation silent{ProgramGeolocation::NeverAnswers{}};
    // Its own timeout ends the lookup; a short one keeps the test short, the outcome is the same.
    const std::string args = "--player greedy --minutes 2 --set OVConsentSettings.geolocationTimeoutSeconds=1 --report ";
    std::vector<std::string> reports;
    for (const std::string name : {"first", "second"}) {
        const ShellRun run = SimAsking(silent, name, args + (dir / (name + ".json")).string(), 11);
        ASSERT_EQ(run.code, 0) << run.output;
        EXPECT_NE(run.output.find("trying to get country code : timed out"), std::string::npos) << run.output;
        reports.push_back(ReadText(dir / (name + ".json")));
    }
    ASSERT_FALSE(reports[0].empty());
    EXPECT_EQ(reports[0], reports[1]);
}

// A fresh profile asks a web service where the player is before advertising starts, and the
// answer comes in wall time. However long it takes, the run plays the same: the sim waits for it,
// and it reaches the game in the frame after its request. (A machine under load used to see it
// later in game time, start the adverts later and play another game from the same seed.)
TEST_F(SimPlayer, ASlowNetworkAnswerDoesNotChangeTheRun) {
    std::vector<std::string> reports;
    for (const int delayMs : {0, 800}) {
        LoopbackServer geolocation;
        geolocation.server().Get("/json", [delayMs](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));  // the slow service itself
            res.set_content(R"({"countryCode":"US","region":"NY"})", "application/json");
        });
        geolocation.Start();
        const std::string name = "delay-" + std::to_string(delayMs);
        const fs::path file = dir / (name + ".json");
        const ShellRun run = Sim(name, "--set OVConsentSettings.geolocationUrl=" + geolocation.Url("/json") +
                                           " --player greedy --minutes 2 --report " + file.string());
        ASSERT_EQ(run.code, 0) << run.output;
        reports.push_back(ReadText(file));
    }
    ASSERT_FALSE(reports[0].empty());
    EXPECT_EQ(reports[0], reports[1]);
}

TEST_F(SimPlayer, BalancePageChartsHoldTheFiguresOfItsJson) {
    const fs::path out = dir / "balance";
    const ShellRun run =
        Shell(Popworks().string() + " --seed 3 balance --players 4 --minutes 3 --jobs 2 --out " + out.string() + geolocation.Option());
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(geolocation.lookups(), 4) << "every player's sim got the --set and asked this test's server";
    const json figures = ReadJson(out / "figures.json");
    ASSERT_TRUE(figures.is_object());
    EXPECT_EQ(figures["players"], 4);
    for (int index = 0; index < 4; ++index) EXPECT_TRUE(fs::exists(out / "players" / (std::to_string(index) + ".json"))) << index;
    const std::string page = ReadText(out / "balance.html");

    // Self-contained: nothing to fetch, nothing to run.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(std::regex_search(page, std::regex("(src|href)=")), false);

    std::set<std::string> ids;
    for (const json& chart : figures["charts"]) ids.insert(chart["id"]);
    EXPECT_EQ(ids, (std::set<std::string>{"money", "levels", "players", "pacing", "upgrades", "adverts", "profiles", "interstitials",
                                          "revenue"}));
    EXPECT_EQ(figures["profiles"], json::array({"idle", "casual", "engaged"})) << "the default mix, in turn";
    for (const json& chart : figures["charts"]) {
        const std::string id = chart["id"];
        SCOPED_TRACE(id);
        // The chart's own svg element and the table beside it.
        std::smatch open;
        ASSERT_TRUE(std::regex_search(page, open, std::regex("<svg [^>]*data-chart=\"" + id + "\"")));
        const std::size_t start = static_cast<std::size_t>(open.position(0));
        const std::string svg = page.substr(start, page.find("</svg>", start) - start);
        EXPECT_NE(page.find("<table data-chart=\"" + id + "\""), std::string::npos);
        // Every plotted mark is a point of the JSON, and every point of the JSON is plotted.
        std::multiset<std::string> drawn, expected;
        const std::regex mark("data-series=\"([^\"]*)\" data-x=\"([^\"]*)\" data-y=\"([^\"]*)\"");
        for (auto it = std::sregex_iterator(svg.begin(), svg.end(), mark); it != std::sregex_iterator(); ++it)
            drawn.insert((*it)[1].str() + "|" + std::to_string(std::stod((*it)[2])) + "|" + std::to_string(std::stod((*it)[3])));
        for (const json& series : chart["series"])
            for (const json& p : series["points"])
                expected.insert(series["name"].get<std::string>() + "|" + std::to_string(p[0].get<double>()) + "|" +
                                std::to_string(p[1].get<double>()));
        EXPECT_EQ(drawn, expected);
        if (id == "money" || id == "upgrades" || id == "levels" || id == "players" || id == "pacing" || id == "adverts" || id == "revenue") {
            EXPECT_FALSE(expected.empty()) << "four players of three minutes: a curve, purchases, where each stands, adverts";
        }
    }
    // The median money at the end is the median of the four players' final balances.
    std::vector<int> finals;
    for (int index = 0; index < 4; ++index) finals.push_back(ReadJson(out / "players" / (std::to_string(index) + ".json"))["money"]);
    std::sort(finals.begin(), finals.end());
    const json& median = figures["charts"][0]["series"][1];
    ASSERT_EQ(median["name"], "median");
    EXPECT_EQ(median["points"].back()[1].get<double>(), finals[1]) << "nearest rank: the second of four";

    // The page's figures against the players' own reports. Adverts are per player and minute:
    // the players' counts added up, over the minutes they all played.
    std::vector<json> players;
    double playerMinutes = 0.0;
    for (int index = 0; index < 4; ++index) {
        players.push_back(ReadJson(out / "players" / (std::to_string(index) + ".json")));
        playerMinutes += players.back()["gameSeconds"].get<double>() / 60.0;
    }
    auto chartOf = [&](const std::string& id) {
        for (const json& c : figures["charts"])
            if (c["id"] == id) return c;
        return json();
    };
    auto seriesOf = [](const json& chart, const std::string& name) {
        for (const json& series : chart["series"])
            if (series["name"] == name) return series["points"];
        return json::array();
    };
    const json adverts = chartOf("adverts");
    for (std::size_t i = 0; i < adverts["categories"].size(); ++i) {
        const std::string placement = adverts["categories"][i];
        for (const char* count : {"asked", "shown", "rewarded"}) {
            double total = 0.0;
            for (const json& p : players)
                if (p["adverts"]["byPlacement"].contains(placement)) total += p["adverts"]["byPlacement"][placement].value(count, 0.0);
            EXPECT_NEAR(seriesOf(adverts, count)[i][1].get<double>(), total / playerMinutes, 1e-4) << placement << " " << count;
        }
    }
    // Every player stands at each level it reached: won it, or still on it when its run ended.
    const json levels = chartOf("levels"), pacing = chartOf("pacing");
    std::map<int, int> won, stuck;
    std::map<int, std::vector<double>> spent;
    for (const json& p : players) {
        double before = 0.0;
        int last = 0;
        for (const json& w : p["levelsWon"]) {
            last = w["level"].get<int>();
            ++won[last];
            spent[last].push_back(w["t"].get<double>() - before);
            before = w["t"].get<double>();
        }
        ++stuck[last + 1];
        spent[last + 1].push_back(p["gameSeconds"].get<double>() - before);
    }
    ASSERT_EQ(levels["categories"].size(), spent.size());
    const json intended = seriesOf(pacing, "intended"), medians = seriesOf(pacing, "median");
    const json data = ReadJson(Popworks().parent_path().parent_path() / "share" / "popworks" / "data" / "LevelData.json");
    std::size_t i = 0, flags = 0;
    double previous = -1.0;
    for (auto& [level, times] : spent) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(levels["categories"][i], "level " + std::to_string(level) + " (" + std::to_string(won[level]) + " won, " +
                                               std::to_string(stuck[level]) + " still on it, of 4)");
        std::sort(times.begin(), times.end());
        const double m = std::round(times[1] / 60.0 * 1000.0) / 1000.0;  // nearest rank of 50 %: the second of four
        if (times.size() == 4) {
            EXPECT_DOUBLE_EQ(medians[i][1].get<double>(), m);
        }
        // Past the designer's list every level adds its step to the one before.
        const json& listed = data["pacingMinutes"];
        const std::size_t n = listed.size(), index = static_cast<std::size_t>(level - 1);
        const double target = index < n ? listed[index].get<double>()
                                        : listed[n - 1].get<double>() + static_cast<double>(index - n + 1) * data["pacingStepPastList"].get<double>();
        EXPECT_NEAR(intended[i][1].get<double>(), target, 1e-6);
        const double med = medians[i][1].get<double>(), slowest = std::round(times.back() / 60.0 * 1000.0) / 1000.0;
        flags += (previous >= 0.0 && med < previous ? 1 : 0) + (med > 0.0 && slowest > 3.0 * med ? 1 : 0);
        previous = med;
        ++i;
    }
    EXPECT_EQ(figures["flags"].size(), flags) << figures["flags"].dump();
    for (const json& flag : figures["flags"]) EXPECT_NE(page.find(flag.get<std::string>()), std::string::npos) << "shown on the page";

    // The revenue estimate is each player's revenue from the network's paid impressions.
    for (const json& chart : figures["charts"]) {
        if (chart["id"] != "revenue") continue;
        ASSERT_EQ(chart["categories"].size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            // Seeds 3 to 6 are the plan's players 0 to 3.
            const json player = ReadJson(out / "players" / (std::to_string(std::stoi(chart["categories"][i].get<std::string>()) - 3) + ".json"));
            EXPECT_NEAR(chart["series"][0]["points"][i][1].get<double>(), player["adverts"]["revenue"].get<double>(), 1e-6);
            EXPECT_GT(player["adverts"]["revenue"].get<double>(), 0.0);
        }
    }

    const ShellRun bad = Shell(Popworks().string() + " balance --players 0 --out " + out.string() + geolocation.Option());
    EXPECT_EQ(bad.code, 2);
    const ShellRun badSet = Shell(Popworks().string() + " balance --players 1 --minutes 1 --out " + out.string() +
                                  " --set OVConsentSettings.nope=1");
    EXPECT_EQ(badSet.code, 2) << "refused before any player starts";
    EXPECT_NE(badSet.output.find("OVConsentSettings has no field nope"), std::string::npos) << badSet.output;
}

}  // namespace
}  // namespace pw::test
