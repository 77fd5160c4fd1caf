// Attribution's launch bookkeeping over injected dates and in-memory stored settings: the first
// launch, the retention days sent once, days that send nothing, a missed day never sent late,
// the launch count of a day; the rewarded impression events with their milestones,
// interstitial events and ad revenue; attribution changes reported to analytics; and the start
// that reaches the stand-in service, whose record lands in a JSON-lines file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/local_clock.h"
#include "engine/platform/player_prefs.h"
#include "sdk/analytics/ov_analytics.h"
#include "sdk/attribution/invariant_date.h"
#include "sdk/attribution/ov_adjust.h"
#include "sdk/attribution/ov_mmp.h"
#include "sdk/attribution/ov_mmp_manager.h"
#include "sdk/ads/ov_mediation.h"
#include "sdk/services/attribution_service.h"

namespace pw {
namespace {

using services::AttributionService;
using Texts = std::vector<std::string>;

LocalDateTime Day(int day, int hour = 10) {
    LocalDateTime t;
    t.year = 2026;
    t.month = 3;
    t.day = day;
    t.hour = hour;
    return t;
}

class Attribution : public ::testing::Test {
protected:
    Attribution() {
        settings.AdjustTokenRet1 = "ret1";
        settings.AdjustTokenRet3 = "ret3";
        settings.AdjustTokenRet5 = "ret5";
        settings.AdjustTokenRet7 = "ret7";
        settings.AdjustEventInterID = "inter";
        settings.AdjustEventRewardedID = "rewarded";
        settings.nbRVToken = {"rv5", "rv10", "rv15", "rv20", "rv25"};
        OVAdjust::ResetForTests();
        OVAdjust::UseSettings(&settings);
        PlayerPrefs::SetCurrent(prefs.get());
        // One file per test: ctest runs the cases of this program side by side.
        file = std::filesystem::temp_directory_path() /
               ("pw-attribution-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".jsonl");
        std::filesystem::remove(file);
        AttributionService::Reset();
        AttributionService::SetFile(file);
    }
    ~Attribution() override {
        LocalClock::ResetSource();
        PlayerPrefs::SetCurrent(nullptr);
        OVAdjust::ResetForTests();
        OVMMP::Initialisation.Clear();
        AttributionService::Reset();
        std::filesystem::remove(file);
    }
    // One launch at `when`: a fresh runtime with the provider; the events it tracked.
    Texts Launch(const LocalDateTime& when, int* sessions = nullptr) {
        LocalClock::SetSource([when] { return when; });
        const size_t before = AttributionService::Calls().size();
        Runtime rt;
        OVAdjust& adjust = GameObject::Create("Adjust").AddComponent<OVAdjust>();
        rt.RunFrames(1);
        if (sessions) *sessions = adjust.nbSessionToday;
        Texts tokens;
        for (size_t i = before; i < AttributionService::Calls().size(); ++i) tokens.push_back(AttributionService::Calls()[i].token);
        return tokens;
    }

    OVAdjustSettings settings;
    std::unique_ptr<PlayerPrefs> prefs = PlayerPrefs::InMemory();
    std::filesystem::path file;
};

TEST_F(Attribution, LaunchBookkeepingTable) {
    EXPECT_EQ(Launch(Day(1)), Texts{});
    EXPECT_EQ(prefs->GetString("dateFirstCo"), "03/01/2026 10:00:00");
    EXPECT_EQ(prefs->GetString("dateLastCo"), "03/01/2026 10:00:00");
    for (const char* key : {"playtime", "nbSession", "sessionLenght"}) {
        EXPECT_TRUE(prefs->HasKey(key)) << key;
        EXPECT_EQ(prefs->GetInt(key), 0) << key;
    }
    struct Case {
        LocalDateTime when;
        Texts sent;
        int sessionsToday;
    };
    const std::vector<Case> launches = {
        {Day(1, 18), {}, 1},          // within a day of the last launch: counted, nothing sent
        {Day(2, 11), {"ret1"}, 2},    // day 1 since the first; 17 hours since the last
        {Day(3, 9), {}, 3},           // 1 day and 23 hours: still day 1, already sent
        {Day(4, 10), {"ret3"}, 0},    // exactly 3 whole days; a day since the last: the count starts over
        {Day(4, 22), {}, 1},          // day 3 again: once only
        {Day(12, 10), {}, 0},         // 11 days: the missed days 5 and 7 are never sent
        {Day(13, 10), {}, 0},
    };
    for (const Case& c : launches) {
        int sessions = -1;
        EXPECT_EQ(Launch(c.when, &sessions), c.sent) << InvariantDateText(c.when);
        EXPECT_EQ(sessions, c.sessionsToday) << InvariantDateText(c.when);
    }
    EXPECT_EQ(prefs->GetInt("AdjustTokenRet3"), 3);
    EXPECT_FALSE(prefs->HasKey("AdjustTokenRet7"));
    EXPECT_EQ(prefs->GetString("dateFirstCo"), "03/01/2026 10:00:00");
}

TEST_F(Attribution, DayTwoSendsNothingAndAnUnreadableDateGuessesNothing) {
    Launch(Day(1));
    EXPECT_EQ(Launch(Day(3, 10)), Texts{});
    prefs->SetString("dateFirstCo", "not a date");
    EXPECT_EQ(Launch(Day(8)), Texts{});
}

// Every rewarded impression is tracked; a milestone only at its own count (the fifth, the tenth),
// never again at the counts between or after.
TEST_F(Attribution, RewardedImpressionsWithTheirMilestonesAndRevenue) {
    Launch(Day(1));
    prefs->SetInt("nbRV", 7);  // a previous launch's count
    Launch(Day(1, 12));        // reset at the launch
    EXPECT_EQ(prefs->GetInt("nbRV"), 0);
    LocalClock::SetSource([] { return Day(1, 13); });
    Runtime rt;
    OVAdjust& adjust = GameObject::Create("Adjust").AddComponent<OVAdjust>();
    rt.RunFrames(1);
    const size_t before = AttributionService::Calls().size();
    const OVadInfo info("rewarded-unit", "REWARDED", "StandInNetwork", "np", "Speed Up", "c1", 0.02, "exact");
    constexpr int kImpressions = 12;
    for (int i = 0; i < kImpressions; ++i) OVMediation::Get().OnRewardedAdRevenuePaidEvent.Raise("REWARDED", info);
    OVMediation::Get().OnInterAdRevenuePaidEvent.Raise("INTER", info);
    Texts sent;
    for (size_t i = before; i < AttributionService::Calls().size(); ++i) {
        const auto& call = AttributionService::Calls()[i];
        sent.push_back(call.kind + " " + call.token);
    }
    Texts expected;
    for (int count = 1; count <= kImpressions; ++count) {
        expected.push_back("event rewarded");
        if (count == 5) expected.push_back("event rv5");
        if (count == 10) expected.push_back("event rv10");
        expected.push_back("ad_revenue mediation_sdk");
    }
    expected.push_back("event inter");
    expected.push_back("ad_revenue mediation_sdk");
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(adjust.nbRV, kImpressions);
    const auto& revenue = AttributionService::Calls().back();
    EXPECT_EQ(revenue.revenue, 0.02);
    EXPECT_EQ(revenue.network, "StandInNetwork");
    EXPECT_EQ(revenue.placement, "Speed Up");
}

TEST_F(Attribution, StartsAtTheManagersFirstFrameAndReportsAttributionChanges) {
    LocalClock::SetSource([] { return Day(1); });
    Runtime rt;
    GameObject& object = GameObject::Create("MMP");
    object.AddComponent<OVMMPManager>();
    object.AddComponent<OVAdjust>();
    Texts design;
    const OVSubscription listen =
        OVAnalytics::DesignEventSimple.Subscribe([&design](const std::string& id, float) { design.push_back(id); });
    AttributionService::AttributeTo("Organic");  // not started yet: nobody hears it
    rt.RunFrames(1);
    ASSERT_FALSE(AttributionService::Calls().empty());
    EXPECT_EQ(AttributionService::Calls().back().kind, "start");
    AttributionService::AttributeTo("Organic");
    EXPECT_EQ(design, Texts{"NetworkAttribution:Organic"});
    OVAnalytics::DesignEventSimple.Unsubscribe(listen);

    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "{\"kind\":\"start\"}");
}

TEST(InvariantDate, TextAndWholeDays) {
    EXPECT_EQ(InvariantDateText(Day(4, 7)), "03/04/2026 07:00:00");
    EXPECT_EQ(ParseInvariantDate("03/04/2026 07:00:00"), std::optional<LocalDateTime>(Day(4, 7)));
    for (const char* bad : {"", "3/4/2026 07:00:00", "02/30/2026 07:00:00", "13/01/2026 07:00:00", "03/04/2026 24:00:00",
                            "03-04-2026 07:00:00"})
        EXPECT_FALSE(ParseInvariantDate(bad).has_value()) << bad;
    EXPECT_EQ(WholeDaysBetween(Day(1, 10), Day(4, 9)), 2);
    EXPECT_EQ(WholeDaysBetween(Day(1, 10), Day(4, 10)), 3);
    LocalDateTime newYear = Day(1);
    newYear.year = 2027;
    newYear.month = 1;
    LocalDateTime lastYear = Day(31);
    lastYear.year = 2026;
    lastYear.month = 12;
    EXPECT_EQ(WholeDaysBetween(lastYear, newYear), 1);
}

}  // namespace
}  // namespace pw
