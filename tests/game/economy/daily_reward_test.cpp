// The daily calendar against an injected local clock: when the panel shows, which cards it marks,
// what a claim stores and grants, how the row goes on after its fifth day, and how the check
// waits for a consent sequence still under way.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/local_clock.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/economy/daily_reward_controller.h"
#include "game/economy/daily_reward_manager.h"
#include "game/foundation/event_channels.h"
#include "game/foundation/stored_keys.h"
#include "sdk/consent/ov_tracking_autorization.h"
#include "tests/support/fresh_profile.h"

namespace pw {
namespace {

// The listener built in BuildScene passes each claimed reward index here. Every scene load makes a
// new recorder, so `heard` holds only the claims since the last StartScene: after claims of 0 and
// 1, a reload and a third claim, it reads {2}, not {0, 1, 2}.
class ClaimRecorder final : public Component {
public:
    // Floats because the channel is a FloatEvent; the indices are small whole numbers, so
    // comparing them exactly is sound.
    std::vector<float> heard;
    void Heard(float index) { heard.push_back(index); }
};

// Away from the origin, so a corn copy that keeps its template's place can be told from the income
// and chest copies, which are expected at zero.
constexpr Vec3 kCornSpot{1.0f, 2.0f, 3.0f};
// Mid-month, so the days the tests derive from it, 13 to 16, are all valid without crossing into
// another month.
constexpr int kToday = 14;

// A calendar scene: the panel (hidden at start) with five cards and a claim button over the whole
// screen, the controller with three marked templates, and a recorder of the claim channel.
class DailyRewardTest : public ::testing::Test {
protected:
    // The scene is only registered here, not loaded, so a test can still change the stored
    // progress and the date before StartScene runs the calendar's check.
    DailyRewardTest() {
        SetDate(3, kToday);
        rt.RegisterTemplate("Rewards/Income", [](GameObject&) {});
        rt.RegisterTemplate("Rewards/Chest", [](GameObject&) {});
        rt.RegisterTemplate("Rewards/Corn", [](GameObject& root) { root.transform().SetPosition(kCornSpot); });
        rt.RegisterScene(0, "Calendar", [this] { BuildScene(); });
    }
    // The clock source is static and would outlive the fixture, leaving later tests on this one's
    // fixed date.
    ~DailyRewardTest() override { LocalClock::ResetSource(); }

    // The closure keeps its own copy of the date, so time stands still until the next SetDate.
    // Changing the date does not itself bring up the panel; the tests follow it with StartScene.
    static void SetDate(int month, int day) {
        LocalDateTime date;
        date.year = 2024;
        date.month = month;
        date.day = day;
        date.hour = 9;
        LocalClock::SetSource([date] { return date; });
    }

    // Runs again on every LoadScene(0). Only the fixture's members and the stored preferences
    // carry over from one scene to the next; the objects made here do not.
    void BuildScene() {
        GameObject& rewardsObject = GameObject::Create("DailyRewardController");
        DailyRewardController& controller = rewardsObject.AddComponent<DailyRewardController>();
        controller.rewardIncome = rt.LoadTemplate("Rewards/Income");
        controller.chestIncome = rt.LoadTemplate("Rewards/Chest");
        controller.cornReward = rt.LoadTemplate("Rewards/Corn");
        controller.boost = WaitForSeconds(60.0f);
        controller.boostedMultiplier = 2;

        GameObject& panel = GameObject::Create("Calendar");
        panel.AddComponent<RectTransform>();
        panel.AddComponent<Canvas>();
        CanvasGroup& group = panel.AddComponent<CanvasGroup>();
        group.set_alpha(0.0f);
        DailyRewardManager& manager = panel.AddComponent<DailyRewardManager>();
        manager.rewardCanvas = Ref<CanvasGroup>(group);
        manager.onDailyRewardClaimed = &claimed;
        manager.claimedImage = "claimed";
        // The order of creation matters: the background must be child 0 and the seal child 1,
        // because Marked reads them by index.
        for (int i = 0; i < DailyRewardManager::kRewardCount; ++i) {
            GameObject& card = GameObject::Create("Card " + std::to_string(i), &panel.transform());
            GameObject& background = GameObject::Create("Background", &card.transform());
            background.AddComponent<Image>("card");
            GameObject& seal = GameObject::Create("Seal", &card.transform());
            seal.AddComponent<Image>("open");
            manager.rewards.push_back(Ref<Transform>(card.transform()));
        }
        GameObject& claim = GameObject::Create("Claim", &panel.transform());
        claim.AddComponent<RectTransform>().Stretch();
        Image& image = claim.AddComponent<Image>();
        Button& press = claim.AddComponent<Button>();
        press.targetGraphic = &image;
        // A click reaches Claim through the button, while several tests call Claim directly. The
        // two ways differ: a direct call does not pass through the button's own checks on whether
        // it may be pressed.
        press.onClick.AddNoArgs(Ref<DailyRewardManager>(manager), &DailyRewardManager::Claim, "DailyRewardManager.Claim");

        GameObject& ears = GameObject::Create("Claim Recorder");
        recorder = Ref<ClaimRecorder>(ears.AddComponent<ClaimRecorder>());
        auto& listener = ears.AddComponent<FloatEventListener>();
        listener.Event = &claimed;
        listener.Response.Add(recorder, &ClaimRecorder::Heard, "ClaimRecorder.Heard");
    }

    // Loads the scene afresh (a launch or a level change) and runs its first frame.
    void StartScene() {
        // A reload replaces the manager, the button and the recorder, so references taken before
        // it must be fetched again. The frame that follows is needed before the stored day can be
        // checked.
        rt.LoadScene(0);
        rt.RunFrames(1);
    }

    // Sets up progress from earlier days and must come before StartScene. `rewardIndex` is the
    // number of claims made so far, so 3 means that three cards are already taken and the reward
    // with index 3 is next.
    static void Store(int day, int rewardIndex) {
        PlayerPrefs::Current().SetInt(keys::kDay, day);
        PlayerPrefs::Current().SetInt(keys::kRewardIndex, rewardIndex);
    }
    static int Stored(const char* key) { return PlayerPrefs::Current().GetInt(key); }

    // Looked up on each call because the manager changes with every scene load.
    DailyRewardManager& manager() { return *rt.FindObjectOfType<DailyRewardManager>(); }
    float PanelAlpha() { return manager().rewardCanvas->alpha(); }
    Button& ClaimButton() { return *rt.Find("Claim")->GetComponent<Button>(); }

    // A marked card: its background turned green and its seal shows the claimed sprite, both back
    // at full size.
    bool Marked(int card) {
        Transform& t = *manager().rewards[static_cast<std::size_t>(card)];
        const Image& background = *t.GetChild(0).gameObject().GetComponent<Image>();
        const Image& seal = *t.GetChild(1).gameObject().GetComponent<Image>();
        // Both signs are required; a card with only one of them counts as unmarked.
        const bool marked = background.color() == DailyRewardManager::kClaimedColor && seal.sprite == "claimed";
        // Only a marked card has its scale checked, so a reading taken while a mark is still
        // animating can fail here. The tests therefore let about half a second pass before they
        // expect marks.
        if (marked) {
            EXPECT_FLOAT_EQ(t.GetChild(0).localScale().x, 1.0f) << "card " << card;
            EXPECT_FLOAT_EQ(t.GetChild(1).localScale().x, 1.0f) << "card " << card;
        }
        return marked;
    }
    std::vector<bool> MarkedCards() {
        std::vector<bool> out;
        for (int i = 0; i < DailyRewardManager::kRewardCount; ++i) out.push_back(Marked(i));
        return out;
    }
    int Copies(const std::string& name) {
        int n = 0;
        // Only objects of the current scene are counted, so a copy granted before a reload no
        // longer shows up.
        for (GameObject* object : rt.SceneObjects()) n += object->name() == CopyName(name) ? 1 : 0;
        return n;
    }

    test::FreshProfile profile{5};
    // Declared before the runtime and so destroyed after it: the scene's listener and manager hold
    // pointers to this channel while the runtime is torn down.
    FloatEvent claimed{"onDailyRewardClaimed"};
    Runtime rt;
    Ref<ClaimRecorder> recorder;
};

TEST_F(DailyRewardTest, AFirstLaunchShowsAnEmptyCalendarAndTheClaimTakesTheFirstReward) {
    StartScene();
    EXPECT_EQ(Stored(keys::kDay), kToday) << "stored as the panel shows";
    EXPECT_EQ(Stored(keys::kRewardIndex), 0);
    rt.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
    EXPECT_EQ(MarkedCards(), std::vector<bool>(5, false));

    ASSERT_TRUE(rt.Module<UiSystem>().Click(ClaimButton()));
    EXPECT_EQ(recorder->heard, std::vector<float>{0.0f});
    EXPECT_EQ(Stored(keys::kRewardIndex), 1);
    // No frame has run since the click, so the income copy is made within the claim itself, unlike
    // the chest, which needs one more frame.
    ASSERT_EQ(Copies("Income"), 1) << "the first day's copy is made at the claim";
    EXPECT_EQ(rt.Find(CopyName("Income"))->transform().position(), Vec3(0.0f));
    EXPECT_EQ(Copies("Chest") + Copies("Corn"), 0);

    rt.RunSeconds(0.5);
    EXPECT_EQ(MarkedCards(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f) << "the panel stays a second after the claim";
    // Together with the half second above this is 1.6 s after the claim, enough for the one-second
    // stay and the fade that follows.
    rt.RunSeconds(1.1);
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
    EXPECT_FALSE(rt.Module<UiSystem>().Click(ClaimButton())) << "a faded-out panel takes no taps";
    EXPECT_EQ(Stored(keys::kRewardIndex), 1);
    EXPECT_EQ(Stored(keys::kDay), kToday) << "a claim leaves the day alone";
}

// The consent sequence's questions come first; a level change while they are still open leaves
// one waiting calendar, not one per scene that was built.
TEST_F(DailyRewardTest, ACheckDuringTheConsentSequenceWaitsForItsEndThroughAReload) {
    // The consent state is static, so it is cleared here and again at the end to keep this test
    // apart from the others.
    OVTrackingAutorization::ClearConf();
    // Taken as a baseline, so the later checks count only the calendar's own subscription,
    // whatever else listens.
    const std::size_t listeners = OVTrackingAutorization::OnInitialized.SubscriberCount();
    OVTrackingAutorization::Init();  // no module answers: the sequence stays under way
    ASSERT_TRUE(OVTrackingAutorization::IsSequenceRunning());
    StartScene();
    rt.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
    // The day is not written while the check waits. Otherwise the check that finally runs would
    // find today already stored and keep the panel hidden.
    EXPECT_EQ(Stored(keys::kDay), 0);
    StartScene();
    rt.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
    EXPECT_EQ(OVTrackingAutorization::OnInitialized.SubscriberCount(), listeners + 1) << "the gone scene's wait left with it";

    OVTrackingAutorization::Initialized();
    EXPECT_FALSE(OVTrackingAutorization::IsSequenceRunning());
    // Already stored without another frame, so ending the sequence runs the waiting check within
    // the same call.
    EXPECT_EQ(Stored(keys::kDay), kToday);
    rt.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
    EXPECT_EQ(OVTrackingAutorization::OnInitialized.SubscriberCount(), listeners);
    ASSERT_TRUE(rt.Module<UiSystem>().Click(ClaimButton()));
    EXPECT_EQ(recorder->heard, std::vector<float>{0.0f});

    OVTrackingAutorization::Initialized();  // a second end finds nobody waiting
    EXPECT_EQ(Stored(keys::kRewardIndex), 1);
    OVTrackingAutorization::ClearConf();
}

// Only the day of the month counts: the same day in another month, a clock set back or a month
// turned over all compare as plain numbers.
struct DayCase {
    const char* name;
    int storedDay;
    int month;
    int day;
    bool shows;
};

// Failures and test lists show the case by its name, not as raw bytes.
void PrintTo(const DayCase& c, std::ostream* os) { *os << c.name; }

// A suite of its own, since parameterised tests cannot share a suite name with the plain TEST_F
// cases.
class DailyRewardDays : public DailyRewardTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DailyRewardDays, ThePanelShowsOnlyWhenTheDayOfTheMonthDiffers) {
    const DayCase& c = GetParam();
    // Two earlier claims make the outcome visible on the cards: two marks if the panel shows, none
    // if it stays hidden. SetDate then replaces the date set by the constructor.
    Store(c.storedDay, 2);
    SetDate(c.month, c.day);
    StartScene();
    rt.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(PanelAlpha(), c.shows ? 1.0f : 0.0f);
    EXPECT_EQ(Stored(keys::kDay), c.day);
    EXPECT_EQ(Stored(keys::kRewardIndex), 2);
    EXPECT_EQ(MarkedCards(), (std::vector<bool>{c.shows, c.shows, false, false, false}))
        << "a hidden panel marks nothing";
    EXPECT_TRUE(recorder->heard.empty());
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Days, DailyRewardDays,
                         ::testing::Values(DayCase{"SameDay", 14, 3, 14, false},
                                           DayCase{"SameDayNextMonth", 5, 4, 5, false},
                                           DayCase{"NextDay", 13, 3, 14, true},
                                           DayCase{"DaysMissed", 2, 3, 14, true},
                                           DayCase{"ClockSetBack", 20, 3, 14, true},
                                           DayCase{"NewMonth", 31, 4, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRewardTest, APanelLeftUnclaimedStaysAwayTodayAndOffersTheSameRewardTomorrow) {
    StartScene();
    rt.RunSeconds(1.0);
    ASSERT_FLOAT_EQ(PanelAlpha(), 1.0f);

    // The first showing already stored day 14, so this check finds the same day and stays hidden
    // although nothing was claimed. The reward index moves only with a claim, which is why
    // tomorrow offers index 0 again.
    StartScene();  // a level change, or a relaunch, the same day
    rt.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
    EXPECT_EQ(Stored(keys::kRewardIndex), 0);

    SetDate(3, kToday + 1);
    StartScene();
    rt.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
    manager().Claim();
    EXPECT_EQ(recorder->heard, std::vector<float>{0.0f});
    EXPECT_EQ(Copies("Income"), 1);
}

TEST_F(DailyRewardTest, TheDayAfterThreeClaimsMarksThreeCardsAndTheClaimDropsTheCornWhereItsTemplateStands) {
    Store(kToday - 1, 3);
    StartScene();
    rt.RunSeconds(0.1);
    EXPECT_EQ(MarkedCards(), std::vector<bool>(5, false)) << "the marks are animated, not set at once";
    rt.RunSeconds(0.5);
    EXPECT_EQ(MarkedCards(), (std::vector<bool>{true, true, true, false, false}));

    // With 3 stored, the claim raises index 3, grants the corn, stores 4 and marks the fourth
    // card.
    manager().Claim();
    EXPECT_EQ(recorder->heard, std::vector<float>{3.0f});
    EXPECT_EQ(Stored(keys::kRewardIndex), 4);
    ASSERT_EQ(Copies("Corn"), 1);
    EXPECT_EQ(rt.Find(CopyName("Corn"))->transform().position(), kCornSpot);
    rt.RunSeconds(0.5);
    EXPECT_EQ(MarkedCards(), (std::vector<bool>{true, true, true, true, false}));
}

TEST_F(DailyRewardTest, TheSecondDaysChestComesAFrameLateAndTheThirdDaysBoostLastsAMinute) {
    Store(kToday - 1, 1);
    StartScene();
    manager().Claim();
    EXPECT_EQ(Copies("Chest"), 0);
    rt.RunFrames(1);
    ASSERT_EQ(Copies("Chest"), 1);
    EXPECT_EQ(rt.Find(CopyName("Chest"))->transform().position(), Vec3(0.0f));

    // The claim above left day 14 and index 2 stored. Setting the day back to 13 makes the
    // reloaded calendar count as a new day again.
    Store(kToday - 1, 2);
    StartScene();
    DailyRewardController& controller = *DailyRewardController::instance;
    EXPECT_EQ(controller.incomeMultiplier, 1);
    manager().Claim();
    EXPECT_EQ(controller.incomeMultiplier, 2);
    EXPECT_EQ(DailyRewardController::CurrentIncomeMultiplier(), 2);
    // The two runs end at 59.9 s and 60.1 s after the claim, on either side of the 60 s boost.
    rt.RunSeconds(59.9);
    EXPECT_EQ(controller.incomeMultiplier, 2);
    rt.RunSeconds(0.2);
    EXPECT_EQ(controller.incomeMultiplier, 1);
    // The zero also shows that the chest from the first half went away with its scene.
    EXPECT_EQ(Copies("Income") + Copies("Chest") + Copies("Corn"), 0);
}

TEST_F(DailyRewardTest, TheFifthDayGivesNothingElseAndTheNextNewDayStartsAFreshRow) {
    Store(kToday - 1, 4);
    StartScene();
    manager().Claim();
    rt.RunSeconds(2.0);
    EXPECT_EQ(recorder->heard, std::vector<float>{4.0f});
    EXPECT_EQ(Stored(keys::kRewardIndex), 5);
    EXPECT_EQ(Copies("Income") + Copies("Chest") + Copies("Corn"), 0);

    SetDate(3, kToday + 1);
    StartScene();
    rt.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f) << "the calendar still greets the player";
    // The stored count is 5, and 5 modulo the five cards is 0: no card is marked and the next
    // claim takes reward 0, yet the stored count rises to 6 instead of wrapping.
    EXPECT_EQ(MarkedCards(), std::vector<bool>(5, false));
    manager().Claim();
    EXPECT_EQ(recorder->heard, std::vector<float>{0.0f});
    EXPECT_EQ(Copies("Income"), 1);
    EXPECT_EQ(Stored(keys::kRewardIndex), 6) << "the count of claims goes on";

    // Seven claims are one full row and two more, 7 mod 5 = 2, so two cards are marked.
    Store(kToday + 1, 7);
    SetDate(3, kToday + 2);
    StartScene();
    rt.RunSeconds(0.6);
    EXPECT_EQ(MarkedCards(), (std::vector<bool>{true, true, false, false, false}));
}

TEST_F(DailyRewardTest, TwoClaimsInQuickSuccessionTakeTwoRewardsButTheButtonTakesOne) {
    StartScene();
    rt.RunSeconds(0.6);
    manager().Claim();
    // The first call has already moved the stored index to 1, so the second takes the next reward
    // at once. The frame run below is for the chest, whose copy comes late.
    manager().Claim();
    EXPECT_EQ(recorder->heard, (std::vector<float>{0.0f, 1.0f}));
    EXPECT_EQ(Stored(keys::kRewardIndex), 2);
    rt.RunFrames(1);
    EXPECT_EQ(Copies("Income"), 1);
    EXPECT_EQ(Copies("Chest"), 1);

    SetDate(3, kToday + 1);
    StartScene();
    rt.RunSeconds(0.6);
    EXPECT_TRUE(rt.Module<UiSystem>().Click(ClaimButton()));
    // The first click closes the button to further taps straight away, with no frame in between,
    // so the index goes from 2 to 3 only.
    EXPECT_FALSE(rt.Module<UiSystem>().Click(ClaimButton())) << "a double tap is one claim";
    EXPECT_EQ(Stored(keys::kRewardIndex), 3);
    EXPECT_EQ(recorder->heard, std::vector<float>{2.0f});
}

}  // namespace
}  // namespace pw
