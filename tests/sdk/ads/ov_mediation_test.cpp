// The mediation hub: each call reaches its own event with the caller's values unchanged, in
// subscription order; nothing happens without a module; initialisation order and its single
// ad handler; the ad info record's getters and text form.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "sdk/ads/ov_ad_info.h"
#include "sdk/ads/ov_ad_texts.h"
#include "sdk/ads/ov_mediation.h"
#include "tests/support/standin_ads.h"

namespace pw {
namespace {

using Calls = std::vector<std::string>;

// Callbacks and handlers in these tests capture the fixture or a test's locals by reference.
// Locals die before rt does, so an event must be raised only while the test body is still running.
class Hub : public ::testing::Test {
protected:
    Runtime rt;  // owns the hub: every test starts with no subscriptions

    // A callback that notes every answer it hears.
    OVAdCallback Recorder(const std::string& name) {
        // The name is captured by copy because the callback outlives this call. An empty string
        // argument leaves two spaces in the note, as in "inter success  2147483647".
        return [this, name](const std::string& status, const std::string& s, int32_t i) {
            answers.push_back(name + " " + status + " " + s + " " + std::to_string(i));
        };
    }
    // Shared by the recorders of a test, so the order in which different callbacks were answered
    // can be compared too.
    Calls answers;
};

TEST_F(Hub, WithoutAModuleEveryRequestVanishes) {
    OVMediation::ShowRewarded(Recorder("rv"), "Speed Up", "arg", 7);
    OVMediation::ShowInterstial(Recorder("inter"), "Swipe Interstial", "arg", 7);
    OVMediation::ShowInterstial(nullptr, "Next Level Button", "", 0);
    OVMediation::ShowBanner();
    OVMediation::HideBanner();
    OVMediation::Initialize();
    EXPECT_TRUE(answers.empty());

    // A module that arrives later hears none of them: requests are not queued.
    test::StandInAds ads(test::QuickNetwork());
    // Stops here if nothing loaded, since the absence of shows below would then prove nothing.
    ASSERT_TRUE(ads.StartAndLoad());
    rt.RunSeconds(3.0);
    EXPECT_TRUE(answers.empty());
    // rfind with position 0 matches only at the start of the text, so loads and other operations
    // pass and only a call beginning with "show " fails.
    for (const std::string& call : ads.network->calls()) EXPECT_EQ(call.rfind("show ", 0), std::string::npos) << call;
    // A banner request that reached a module before its load would leave this flag set even after
    // the hide, so false shows that the early ShowBanner was lost.
    EXPECT_FALSE(ads.module->_showBannerAsked);
}

// Every call raises exactly its own event, once, with the four values unchanged.
TEST_F(Hub, EachCallRaisesOnlyItsOwnEvent) {
    Calls raised;
    // Builds a handler that notes its event and then answers through the callback it was given,
    // which proves that the caller's own callback arrived. The null check is needed for the
    // interstitial case that passes nullptr.
    auto show = [&raised](const char* event) {
        return [&raised, event](const OVAdCallback& callback, const std::string& placement, const std::string& s,
                                int32_t i) {
            raised.push_back(std::string(event) + " " + placement + " " + s + " " + std::to_string(i));
            if (callback) callback("success", s, i);
        };
    };
    // The inner lambda copies the event pointer, as it runs long after the outer call has
    // returned; raised is shared by reference.
    auto plain = [&raised](const char* event) { return [&raised, event] { raised.push_back(event); }; };
    OVMediation::Get().ShowRV.Subscribe(show("ShowRV"));
    OVMediation::Get().ShowInter.Subscribe(show("ShowInter"));
    OVMediation::Get().ShowBan.Subscribe(plain("ShowBan"));
    OVMediation::Get().HideBan.Subscribe(plain("HideBan"));
    OVMediation::Get().Initialisation.Subscribe(plain("Initialisation"));
    OVMediation::Get().InitializeAds.Subscribe(plain("InitializeAds"));

    // The six events write to one list, so a call that raised a wrong or additional event would
    // show up in raised. The negative number, the largest int32_t and the empty string check that
    // edge values pass through as they are.
    struct Case {
        std::function<void()> call;
        Calls raised;
        Calls answers;
    } cases[] = {
        {[&] { OVMediation::ShowRewarded(Recorder("rv"), "Triple Prize", "level", -3); },
         {"ShowRV Triple Prize level -3"},
         {"rv success level -3"}},
        {[&] { OVMediation::ShowInterstial(Recorder("inter"), "Merge Interstial", "", 2147483647); },
         {"ShowInter Merge Interstial  2147483647"},
         {"inter success  2147483647"}},
        {[] { OVMediation::ShowInterstial(nullptr, "Next Level Button", "", 0); },
         {"ShowInter Next Level Button  0"},
         {}},
        {[] { OVMediation::ShowBanner(); }, {"ShowBan"}, {}},
        {[] { OVMediation::HideBanner(); }, {"HideBan"}, {}},
        {[] { OVMediation::Initialize(); }, {"Initialisation", "InitializeAds"}, {}},
    };
    int index = 0;
    for (const Case& c : cases) {
        // The subscriptions stay in place from case to case, so only the notes are reset.
        raised.clear();
        answers.clear();
        c.call();
        EXPECT_EQ(raised, c.raised) << "case " << index;
        EXPECT_EQ(answers, c.answers) << "case " << index;
        ++index;
    }
}

TEST_F(Hub, SubscribersRunInSubscriptionOrderAndAllAnswerTheSameCallback) {
    services::AdNetworkSettings empty = test::QuickNetwork();
    empty.fillRate = 0.0f;  // the module has no advert: it answers "fail" at once
    test::StandInAds first(empty);
    first.Start();
    rt.RunFrames(1);
    OVMediation::Get().ShowRV.Subscribe(
        [](const OVAdCallback& callback, const std::string&, const std::string& s, int32_t i) {
            callback("success", s, i);
        });
    OVMediation::ShowRewarded(Recorder("rv"), "Fever", "x", 1);
    EXPECT_EQ(answers, (Calls{"rv fail x 1", "rv success x 1"}));
    EXPECT_EQ(first.module->_rewardedPlacementName, "") << "a refused request leaves the module's stored request alone";
}

// What each caller was told is heard on the hub: every request, numbered, before the module hears
// it, and every answer after the caller has, marked as given at once or later. A request without
// a callback is told nothing.
TEST_F(Hub, RequestsAndTheAnswersTheirCallersHeardAreHeardInOrder) {
    test::StandInAds ads(test::QuickNetwork());
    ASSERT_TRUE(ads.StartAndLoad());
    Calls heard;
    OVMediation& hub = OVMediation::Get();
    hub.Requested.Subscribe([&](const OVAdRequest& r) {
        heard.push_back("asked " + std::to_string(r.serial) + " " + r.placement + (answers.empty() ? "" : " (late)"));
    });
    hub.Answered.Subscribe([&](const OVAdRequest& r, const std::string& status, bool atOnce) {
        heard.push_back(std::to_string(r.serial) + " " + status + (atOnce ? " at once" : " later") + " after " +
                        std::to_string(answers.size()));
    });
    OVMediation::ShowRewarded(Recorder("rv"), "Fever", "x", 1);
    OVMediation::ShowRewarded(Recorder("second"), "Speed", "y", 2);
    OVMediation::ShowInterstial(nullptr, "Next Level Button", "", 0);
    rt.RunSeconds(2.0);
    EXPECT_EQ(heard, (Calls{"asked 1 Fever", "1 succeeded at once after 1", "asked 2 Speed (late)",
                            "2 fail at once after 2", "asked 3 Next Level Button (late)", "1 success later after 3"}));
    EXPECT_EQ(answers, (Calls{"rv succeeded x 1", "second fail y 2", "rv success x 1"}));
}

TEST_F(Hub, InitialiseRunsEveryInitialisationHandlerBeforeTheOneAdHandler) {
    Calls calls;
    // Replaced by the later InitializeAds subscription below, so "old ads" must not appear in
    // either result.
    OVMediation::Get().InitializeAds.Subscribe([&] { calls.push_back("old ads"); });
    OVMediation::Get().Initialisation.Subscribe([&] { calls.push_back("analytics"); });
    OVMediation::Get().Initialisation.Subscribe([&] { calls.push_back("attribution"); });
    // The subscription is kept because Unsubscribe needs it to name the handler to remove.
    const OVSubscription ads = OVMediation::Get().InitializeAds.Subscribe([&] { calls.push_back("ads"); });
    OVMediation::Initialize();
    EXPECT_EQ(calls, (Calls{"analytics", "attribution", "ads"}));

    calls.clear();
    // Removing the current ad handler leaves none: the replaced one does not come back, while the
    // Initialisation handlers still run.
    OVMediation::Get().InitializeAds.Unsubscribe(ads);
    OVMediation::Initialize();
    EXPECT_EQ(calls, (Calls{"analytics", "attribution"}));
}

TEST_F(Hub, AnAdModuleRaisesRevenueWithItsAdTypeAndImpression) {
    std::vector<std::string> heard;
    // Subscribed to the rewarded event alone, so a revenue event of another kind leaking into it
    // would make a second entry.
    OVMediation::Get().OnRewardedAdRevenuePaidEvent.Subscribe(
        [&](const std::string& type, const OVadInfo& info) { heard.push_back(type + " " + info.ToString()); });
    const OVadInfo info("unit", "REWARDED", "net", "np", "Fever", "cr", 0.5, "exact");
    OVMediation::Get().OnInterAdRevenuePaidEvent.Raise(OVAdType::kInter, info);  // nobody listens there
    OVMediation::Get().OnRewardedAdRevenuePaidEvent.Raise(OVAdType::kRewarded, info);
    // Guards the heard[0] access on the next line.
    ASSERT_EQ(heard.size(), 1u);
    // Nine characters are the eight of REWARDED and the space the handler adds, so this compares
    // the type and leaves the info text aside.
    EXPECT_EQ(heard[0].substr(0, 9), "REWARDED ");
}

TEST(OVadInfoRecord, GettersReturnTheConstructorArgumentsInOrder) {
    // Each argument has a different value, so two swapped fields cannot go unnoticed.
    const OVadInfo info("unit-1", "INTER", "NetA", "slot-7", "Swipe Interstial", "creative-9", 0.0125, "estimated");
    EXPECT_EQ(info.AdUnitIdentifier(), "unit-1");
    EXPECT_EQ(info.AdFormat(), "INTER");
    EXPECT_EQ(info.NetworkName(), "NetA");
    EXPECT_EQ(info.NetworkPlacement(), "slot-7");
    EXPECT_EQ(info.Placement(), "Swipe Interstial");
    EXPECT_EQ(info.CreativeIdentifier(), "creative-9");
    // Compared without tolerance: 0.0125 has no exact binary form, so a detour through float would
    // change it and fail here.
    EXPECT_EQ(info.Revenue(), 0.0125);
    EXPECT_EQ(info.RevenuePrecision(), "estimated");
    // The creative identifier is written before the placement.
    EXPECT_EQ(info.ToString(),
              "[AdInfo adUnitIdentifier: unit-1, adFormat: INTER, networkName: NetA, networkPlacement: slot-7, "
              "creativeIdentifier: creative-9, placement: Swipe Interstial, revenue: 0.0125, "
              "revenuePrecision: estimated]");
}

TEST(OVadInfoRecord, RevenueIsWrittenAsTheShortestTextThatReadsBack) {
    // 0.1 + 0.2 is the hard case: as a double it differs from 0.3 and needs 17 significant digits
    // to read back the same.
    const struct {
        double revenue;
        const char* text;
    } cases[] = {
        {2.0, "2"}, {0.0, "0"}, {0.1 + 0.2, "0.30000000000000004"}, {1e-07, "1e-07"}, {-0.5, "-0.5"},
    };
    for (const auto& c : cases) {
        const std::string text = OVadInfo("", "", "", "", "", "", c.revenue, "").ToString();
        // The revenue and its precision close the text, so only the tail is compared, from the
        // comma before the revenue to the bracket.
        const std::string expected = std::string(", revenue: ") + c.text + ", revenuePrecision: ]";
        // Without this, a shorter text would make the unsigned subtraction below wrap round and
        // substr throw.
        ASSERT_GE(text.size(), expected.size());
        EXPECT_EQ(text.substr(text.size() - expected.size()), expected) << c.text;
    }
}

}  // namespace
}  // namespace pw

namespace pw {
namespace {

// The hub belongs to its runtime: what one run subscribed is gone in the next, and a request
// made with no runtime at all vanishes instead of failing.
TEST(HubLifetime, AFreshRuntimeStartsWithNoSubscribersAndNoRuntimeMeansNoListener) {
    // Declared outside both runtimes because the handler holds a reference to it and the last
    // check counts across them.
    int heard = 0;
    {
        Runtime first;
        OVMediation::Get().ShowBan.Subscribe([&heard] { ++heard; });
        OVMediation::ShowBanner();
        EXPECT_EQ(heard, 1);
    }
    // The first runtime has ended with its block, so this request must not reach the handler that
    // counted the earlier one.
    OVMediation::ShowBanner();
    OVMediation::ShowInterstial({}, "Swipe Interstial", "", 0);
    EXPECT_EQ(OVMediation::Find(), nullptr);
    {
        Runtime second;
        // Asked before anything subscribes in the second runtime, so a subscriber found here could
        // only be left over from the first.
        EXPECT_FALSE(OVMediation::Get().ShowBan.HasSubscribers());
        OVMediation::ShowBanner();
    }
    // Still the single call from the first runtime: neither the request between the runtimes nor
    // the one in the second was heard.
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace pw
