// The x-gate switch of the rewarded-offer manager: the flag is set before the channel is raised,
// and the switch does not count openings.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/runtime.h"
#include "game/production/rewarded_ad_manager.h"

namespace pw::test {
namespace {

// Records the switch's flag as a channel's listener sees it.
class FlagReader : public Component {
public:
    // One entry per response, in order, so the size also tells how often the channel was raised.
    std::vector<bool> seen;
    // Reads the flag while the response runs, so a flag changed only after the raise would be
    // recorded with its old value.
    void Read() { seen.push_back(RewardedAdManager::instance->isGateActivated); }
};

struct SwitchScene {
    // Declared before the runtime because members are destroyed in reverse order: the channels
    // outlive the runtime and the listeners that point at them.
    VoidEvent opened{"onGateActivated"}, closed{"onGateDeactivated"};
    Runtime runtime;
    RewardedAdManager* manager = nullptr;
    FlagReader* onOpen = nullptr;
    FlagReader* onClose = nullptr;

    SwitchScene() {
        GameObject& go = GameObject::Create("Rewarded");
        manager = &go.AddComponent<RewardedAdManager>();
        manager->onGateActivated = &opened;
        manager->onGateDeactivated = &closed;
        onOpen = &Listen(opened);
        onClose = &Listen(closed);
    }
    FlagReader& Listen(VoidEvent& channel) {
        GameObject& go = GameObject::Create("Listener");
        FlagReader& reader = go.AddComponent<FlagReader>();
        // The listener is added to an inactive object so that its channel and response are in
        // place before it becomes active.
        go.SetActive(false);
        VoidEventListener& l = go.AddComponent<VoidEventListener>();
        l.Event = &channel;
        l.Response.AddNoArgs(Ref<FlagReader>(reader), &FlagReader::Read);
        go.SetActive(true);
        return reader;
    }
};

TEST(GateSwitch, PublishesItselfAndStartsClosed) {
    SwitchScene s;
    EXPECT_EQ(RewardedAdManager::instance.get(), s.manager);
    EXPECT_FALSE(s.manager->isGateActivated);
}

TEST(GateSwitch, ListenersReadTheNewStateFromTheirResponse) {
    SwitchScene s;
    s.manager->ActivateGates();
    s.manager->DeactivateGates();
    EXPECT_EQ(s.onOpen->seen, std::vector<bool>{true});
    EXPECT_EQ(s.onClose->seen, std::vector<bool>{false});
}

// The flag is not a counter: two openings need one closing. Every call still raises its channel,
// even when the state does not change, hence two entries on each side.
TEST(GateSwitch, OneClosingClosesWhateverOpenedThem) {
    SwitchScene s;
    s.manager->ActivateGates();
    s.manager->ActivateGates();
    s.manager->DeactivateGates();
    EXPECT_FALSE(s.manager->isGateActivated);
    EXPECT_EQ(s.onOpen->seen.size(), 2u);
    s.manager->DeactivateGates();  // closing closed gates raises again and stays closed
    EXPECT_FALSE(s.manager->isGateActivated);
    EXPECT_EQ(s.onClose->seen, (std::vector<bool>{false, false}));
}

TEST(GateSwitch, ANewSceneHasANewClosedSwitch) {
    {
        // The inner scope destroys the first scene with its gates still open before the second is
        // built.
        SwitchScene s;
        s.manager->ActivateGates();
    }
    SwitchScene s;
    // Makes sure the instance is the new manager before its flag is read through it.
    ASSERT_EQ(RewardedAdManager::instance.get(), s.manager);
    EXPECT_FALSE(RewardedAdManager::instance->isGateActivated);
}

}  // namespace
}  // namespace pw::test
