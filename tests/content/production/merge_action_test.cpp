// The merge action in the booted game: the merge button shrinks and removes the first three
// dispensers of the offered level and places one of the next level; the button pulses while it
// is offered and hides from the press; a level that no longer holds three is not merged; gate
// copies left on a merged dispenser's track fall instead of hanging.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/channel_names.h"
#include "content/templates/machine_layout.h"
#include "engine/path/path_follower.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/foundation/event_channels.h"
#include "game/production/corn.h"
#include "game/production/x_dispenser_move_controller.h"
#include "game/ads/interstial_placements.h"
#include "tests/content/production/board_fixture.h"
#include "tests/support/standin_ads.h"

namespace pw::test {
namespace {

class RaiseCounter : public Component {
public:
    int raised = 0;
    void OnRaised() { ++raised; }
};

// Counts the raises of the upgrade-made channel.
RaiseCounter& CountUpgradesMade() {
    GameObject& go = GameObject::Create("Upgrade Counter");
    go.SetActive(false);
    auto& listener = go.AddComponent<VoidEventListener>();
    listener.Event = &GameAssets::Get().channels.Get<VoidEvent>(content::channels::kUpgradeMade);
    auto& counter = go.AddComponent<RaiseCounter>();
    listener.Response.Add(Ref<RaiseCounter>(counter), &RaiseCounter::OnRaised);
    go.SetActive(true);
    return counter;
}

TEST(MergeAction, TheButtonMergesTheFirstThreeOfTheOfferedLevel) {
    Board b({4, 0, 0, 0, 0, 0});
    GameObject& button = *b.board().mergeButton;
    ASSERT_TRUE(button.activeInHierarchy());
    // Every decision that shows the button asks for a pulse of its own (the rebuild decides after
    // each placement): at least one runs.
    EXPECT_GE(TweenSystem::Get().Count(TweenId(*button.GetComponent<RectTransform>())), 1) << "the offer pulses";
    RaiseCounter& upgrades = CountUpgradesMade();

    const std::vector<Ref<Transform>> joined = b.board().dispenserLevels[0].dispensers;
    ASSERT_EQ(joined.size(), 4u);
    ASSERT_TRUE(Runtime::Current().Module<UiSystem>().Click(*button.GetComponent<Button>()));
    EXPECT_FALSE(button.activeInHierarchy()) << "hidden from the press on";

    b.runtime.RunSeconds(0.35f);  // the shrink phase
    for (int i = 0; i < 3; ++i) EXPECT_LT(joined[static_cast<size_t>(i)]->localScale().x, 0.5f) << "dispenser " << i;
    EXPECT_FLOAT_EQ(joined[3]->localScale().x, 1.0f) << "the fourth stays";

    b.runtime.RunSeconds(0.2f);  // past 0.45 s and the frame the slots need
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(joined[static_cast<size_t>(i)]) << "the shrunk ones are the ones removed";
    EXPECT_EQ(b.Counts(), (std::vector<int32_t>{1, 1, 0, 0}));
    EXPECT_EQ(b.SlotLevels(), (std::vector<int>{1, -1, -1, 0, -1, -1, -1}));
    EXPECT_EQ(upgrades.raised, 3) << "twice from the board, once at the end of the merge";
    EXPECT_FALSE(button.activeInHierarchy()) << "no level holds three any more";
}

TEST(MergeAction, ClickAndMergeMayComeInEitherOrder) {
    Board b({3, 0, 0, 0, 0, 0});
    XDispenserMoveController& mover = *XDispenserMoveController::instance;
    mover.InsDispenser();
    mover.click();
    b.runtime.RunSeconds(0.6f);
    EXPECT_EQ(b.Counts(), (std::vector<int32_t>{0, 1, 0, 0}));
    EXPECT_FALSE(mover.buttontab);
    EXPECT_TRUE(mover.buttontab2) << "ready for the next press";
}

TEST(MergeAction, ALevelEmptiedBeforeTheMergeIsNotMerged) {
    Board b({3, 0, 0, 0, 0, 0});
    LogCapture log;
    ASSERT_TRUE(Runtime::Current().Module<UiSystem>().Click(*b.board().mergeButton->GetComponent<Button>()));
    b.runtime.RunSeconds(0.2f);
    b.board().ChangeDispensers(*b.board().dispenserLevels[0].dispensers.back(), 0, false, false);
    b.runtime.RunSeconds(0.5f);
    EXPECT_EQ(b.Counts(), (std::vector<int32_t>{2, 0, 0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "fewer than three"));
    EXPECT_FALSE(b.board().mergeButton->activeInHierarchy());
}

// Meddles with the board in the late step of the frame in which a merge has just removed the
// first two dispensers of level 0: after those removals, before the end of the frame that the
// merge waits for to place the merged dispenser.
class MidMergeMeddler final : public Component {
public:
    enum class Act { EmptyTheLevel, RemoveTheBoard };
    Act act = Act::EmptyTheLevel;
    bool acted = false;

    void LateUpdate() override {
        MergeManager* board = MergeManager::instance.get();
        if (acted || !board || board->dispenserLevels[0].dispensers.size() != 1) return;
        acted = true;
        if (act == Act::EmptyTheLevel) {
            board->ChangeDispensers(*board->dispenserLevels[0].dispensers.front(), 0, false, false);
        } else {
            Destroy(*board);
        }
    }
};

int Named(const Runtime& runtime, const std::string& name) {
    int n = 0;
    for (GameObject* go : runtime.SceneObjects()) n += go->name() == name ? 1 : 0;
    return n;
}

TEST(MergeAction, ALevelEmptiedOrABoardGoneDuringTheLastFrameIsNotMerged) {
    struct Case {
        const char* name;
        MidMergeMeddler::Act act;
    };
    for (const Case c : {Case{"the level's list emptied", MidMergeMeddler::Act::EmptyTheLevel},
                         Case{"the board gone", MidMergeMeddler::Act::RemoveTheBoard}}) {
        SCOPED_TRACE(c.name);
        Board b({3, 0, 0, 0, 0, 0});
        RaiseCounter& upgrades = CountUpgradesMade();
        MidMergeMeddler& meddler = GameObject::Create("Meddler").AddComponent<MidMergeMeddler>();
        meddler.act = c.act;
        LogCapture log;
        XDispenserMoveController& mover = *XDispenserMoveController::instance;
        mover.click();
        mover.InsDispenser();
        b.runtime.RunSeconds(0.6f);
        ASSERT_TRUE(meddler.acted) << "the merge removed its first two";
        EXPECT_EQ(Named(b.runtime, "Dispenser 1"), 0) << "nothing to merge into the next level";
        EXPECT_EQ(upgrades.raised, 0) << "no merge is announced";
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << (log.Lines().empty() ? "" : log.Lines().back().text);
        if (c.act == MidMergeMeddler::Act::EmptyTheLevel) {
            EXPECT_EQ(b.Counts(), (std::vector<int32_t>{0, 0, 0, 0}));
            EXPECT_FALSE(b.board().mergeButton->activeInHierarchy());
        }
        // The action is ready for the next press.
        EXPECT_FALSE(mover.buttontab);
        EXPECT_TRUE(mover.buttontab2);
    }
}

// Gate copies are not their dispenser's children, so a merge does not take them with it; their
// track goes, and they fall from where they are, as at a track's end. The merged dispensers have
// shrunk towards their slots behind the plate, so the copies fall past it to the floor that
// removes lost corn.
TEST(MergeAction, GateCopiesOnAMergedTrackFallInsteadOfHanging) {
    Board b({3, 0, 0, 0, 0, 0});
    GameAssets::Get().channels.Get<VoidEvent>(content::channels::kGateActivated).Raise();
    // Pressed while the dispensers' first kernels are on their way to the gates: the copies are
    // made at the gates and are still on the tracks when the merge removes them.
    ASSERT_TRUE(Runtime::Current().Module<UiSystem>().Click(*b.board().mergeButton->GetComponent<Button>()));
    const auto copiesOnTracks = [&] {
        std::vector<Ref<GameObject>> copies;
        for (GameObject* go : b.runtime.SceneObjects())
            if (go->GetComponent<Corn>() && go->GetComponent<PathFollower>() && !go->transform().parent())
                copies.emplace_back(go);
        return copies;
    };
    std::vector<Ref<GameObject>> stranded;
    for (int frame = 0; frame < 60 && b.Counts()[1] == 0; ++frame) {
        stranded = copiesOnTracks();
        b.runtime.RunFrames(1);
    }
    ASSERT_EQ(b.Counts(), (std::vector<int32_t>{0, 1, 0, 0})) << "the merge happened";
    ASSERT_EQ(stranded.size(), 3u) << "one copy on each merged track";
    std::vector<float> heights;
    for (const Ref<GameObject>& copy : stranded) heights.push_back(copy->transform().position().y);

    b.runtime.RunSeconds(0.4);
    for (size_t i = 0; i < stranded.size(); ++i) {
        SCOPED_TRACE("copy " + std::to_string(i));
        ASSERT_TRUE(stranded[i]);
        GameObject& copy = *stranded[i];
        EXPECT_EQ(copy.GetComponent<PathFollower>(), nullptr) << "off the track";
        EXPECT_FALSE(copy.GetComponent<Rigidbody>()->isKinematic()) << "under physics";
        EXPECT_LT(copy.transform().position().y, heights[i] - 0.5f) << "falling";
        EXPECT_GT(std::hypot(copy.transform().position().x, copy.transform().position().z), machine::kPlateRadius)
            << "beside the plate";
    }
    b.runtime.RunSeconds(2.6);
    for (size_t i = 0; i < stranded.size(); ++i) EXPECT_FALSE(stranded[i]) << "copy " << i << " removed by the floor";
}

TEST(MergeAction, EveryThirdMergeAsksForAnInterstitial) {
    Board b({3, 0, 0, 0, 0, 0});
    BootedAds ads;  // the game's own ad module, on a network that fills at once
    b.runtime.RunSeconds(46.0);  // past the pacer's cool-down after the scene starts
    ASSERT_TRUE(ads.module->IsInterstitialReady());
    XDispenserMoveController& mover = *XDispenserMoveController::instance;
    std::vector<size_t> requestsAfter;
    for (int merge = 1; merge <= 3; ++merge) {
        if (merge > 1)
            for (int i = 0; i < 3; ++i) b.board().SpawnActions(0, false);
        ASSERT_EQ(b.board().levelIndex, 0);
        mover.click();
        mover.InsDispenser();
        b.runtime.RunSeconds(0.6f);
        requestsAfter.push_back(ads.requests.interstitials.size());
    }
    EXPECT_EQ(b.Counts(), (std::vector<int32_t>{0, 3, 0, 0}));
    EXPECT_EQ(requestsAfter, (std::vector<size_t>{0, 0, 1}));
    ASSERT_EQ(ads.requests.interstitials.size(), 1u);
    EXPECT_EQ(ads.requests.interstitials[0].placement, InterstialPlacements::kMerge);
    EXPECT_FALSE(ads.module->hasPendingInterstitial()) << "shown and answered";
}

}  // namespace
}  // namespace pw::test
