// The content machine's templates and data: the parts each template must carry for the game to
// run, the slots, the arms cap, the layer settings, and a full plate of popped corn staying on it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/levels/levels.h"
#include "engine/input/input_system.h"
#include "engine/path/path_component.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/mesh_renderer.h"
#include "engine/ui/world_text.h"
#include "game/foundation/dispenser_data.h"
#include "game/production/dispenser_controller.h"
#include "game/production/gate_controller.h"
#include "game/production/path_stop.h"
#include "game/production/test_starter.h"
#include "tests/content/production/machine_fixture.h"

namespace pw::test {
namespace {

using namespace pw::machine;

// A machine built without dispensers, so each test places what it needs. The profile comes first
// because members are built in this order and destroyed in reverse: it is in place before the
// runtime exists and outlives it, and the scenario outlives the runtime it was built into.
struct TemplateScene {
    FreshProfile profile{99};
    MachineScenario scenario;
    Runtime runtime;
    TemplateScene() { scenario.Build(runtime, {}); }
};

TEST(MachineTemplates, TheLevelTemplatesHoldAWholeMachine) {
    TemplateScene s;
    content::RegisterLevelTemplates(s.runtime);
    for (int level = 1; level <= content::kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Ref<GameObject> t = s.runtime.LoadTemplate("Levels/Level " + std::to_string(level));
        ASSERT_TRUE(t);
        // The copies of earlier levels and the scenario's own machine stay in the scene, so the
        // parts are looked up from this copy's root and not by name across the scene.
        GameObject& placed = s.runtime.Instantiate(*t);
        PlacedMachine m = FindMachine(placed.transform());
        ASSERT_TRUE(m.plate);
        ASSERT_TRUE(m.rod);
        EXPECT_EQ(m.borders.size(), 2u);
        EXPECT_EQ(m.slots.size(), 7u);
                // The heat zone is known by two marks on the same collider, being a trigger and
                // carrying the tag; a solid collider with the tag or a trigger without it does not
                // count.
                bool heatZone = false;
        for (Collider* c : m.plate->GetComponentsInChildren<Collider>())
            heatZone |= c->isTrigger() && c->gameObject().CompareTag("Plane");
        EXPECT_TRUE(heatZone);
    }
}

TEST(MachineTemplates, TheRodCarriesAnArmForEveryArmsUpgradeTheShopAllows) {
    TemplateScene s;
    // The highest arm count is the current value plus one increase for each level up to 8, the
    // first level past 7. An upgrade at level 1, worth 1 and growing by 1, would end at 1 + 7 * 1
    // = 8.
    const UpgradeData& arms = s.scenario.game->assets.Get<UpgradeData>("ArmsUpgrade");
    // The arms button is maxed once its level exceeds 7.
    const float most = arms.value + static_cast<float>(8 - arms.level) * arms.valueIncrease;
    Transform& rod = s.scenario.machine.rod->transform();
    EXPECT_GE(static_cast<float>(rod.childCount()), most);
    // The child count above also takes in children that are not arms, such as the hub model, so
    // the arms are counted again by their colliders.
    int armChildren = 0;
    for (Transform* child : rod.children()) armChildren += child->gameObject().GetComponent<Collider>() ? 1 : 0;
    EXPECT_GE(static_cast<float>(armChildren), most);  // every child the upgrade can show is an arm
    EXPECT_TRUE(rod.GetChild(0).gameObject().activeSelf());
    EXPECT_FALSE(rod.GetChild(1).gameObject().activeSelf());
}

TEST(MachineTemplates, SlotsStandInAnArcBehindThePlate) {
    TemplateScene s;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Vec3 p = SlotPosition(slot);
        // The slot's z alone exceeds the plate's radius, so no slot can overlap the disc whatever
        // its x is.
        EXPECT_GT(p.z, kPlateRadius) << slot;
        EXPECT_NEAR(std::hypot(p.x, p.z), kSlotRadius, 1e-4f);
    }
    EXPECT_LT(SlotPosition(0).x, SlotPosition(6).x);
}

TEST(MachineTemplates, EachDispenserLevelHasItsTrackGateAndTriggers) {
    TemplateScene s;
    const DispenserData& data = s.scenario.game->assets.Get<DispenserData>("DispenserData");
    // Four levels with three kernels each need 4 wait times and 4 * 3 = 12 kernel templates; these
    // are fatal checks because the rest relies on the entries.
    ASSERT_GE(data.waitTime.size(), 4u);
    ASSERT_GE(data.cornPrefabs.size(), 12u);
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE("dispenser level " + std::to_string(level));
        // Slot and level are the same number here, so four slots are filled and three stay empty.
        Ref<GameObject> d = PlaceDispenser(s.scenario.machine, level, level);
        ASSERT_TRUE(d);
        DispenserController* c = d->GetComponent<DispenserController>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->dispenserLevel, level);
        // Compares identity, not contents: the dispensers must share the one loaded asset.
        EXPECT_EQ(c->dispenserData, &data);
        EXPECT_TRUE(c->Ring && c->Insring && c->xGate && c->path && c->dispenser);
        EXPECT_NE(c->xGate->GetComponent<GateController>(), nullptr);
        EXPECT_NE(d->GetComponentInChildren<TestStarter>(), nullptr);
        EXPECT_NE(d->GetComponentInChildren<PathStop>(), nullptr);
    }
    s.runtime.RunFrames(1);
    for (const Ref<GameObject>& slot : s.scenario.machine.slots) {
        // An empty slot has no controller to find, and the pointer is used unchecked below.
        if (slot->transform().childCount() == 0) continue;
        DispenserController* c = slot->GetComponentInChildren<DispenserController>();
        // Turned to the plate: the track ends over the plate, well inside its rim.
        const PathComponent& path = *c->path;
        // At the full length, Stop holds the point at the track's end instead of carrying on round
        // to its start.
        const Vec3 end = path.PointAtDistance(path.length(), EndOfPath::Stop);
        EXPECT_LT(std::hypot(end.x, end.z), kPlateRadius - 1.0f);
        EXPECT_GT(end.y, kHeatZoneHeight);  // the kernel is still on the track above the heat zone
        EXPECT_FALSE(c->xGate->activeSelf());
    }
    s.scenario.rewardedAdManager->ActivateGates();
    s.runtime.RunFrames(1);
    for (const Ref<GameObject>& slot : s.scenario.machine.slots) {
        if (slot->transform().childCount() == 0) continue;
        DispenserController* c = slot->GetComponentInChildren<DispenserController>();
        EXPECT_TRUE(c->xGate->activeSelf());
        EXPECT_EQ(c->xGate->GetComponentInChildren<WorldText>()->text(), "2X");
    }
}

TEST(MachineTemplates, TwelveKernelsThreePerLevelPayingMoreAtHigherLevels) {
    TemplateScene s;
    const DispenserData& data = s.scenario.game->assets.Get<DispenserData>("DispenserData");
    // Holds the pay of each level's first kernel, the bar for the next level's three. Kernel 7 is
    // of level 7 / 3 = 2 and must pay more than kernel 3, the first of level 1.
    float lowestOfLevel[4] = {0, 0, 0, 0};
    std::set<std::string> looks;
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(data.cornPrefabs[static_cast<size_t>(k)]);
        Ref<GameObject> t = s.runtime.LoadTemplate(data.cornPrefabs[static_cast<size_t>(k)]);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->tag(), "Popcorn");
        const Corn* corn = t->GetComponent<Corn>();
        ASSERT_NE(corn, nullptr);
        EXPECT_GT(corn->popcornTimer, 0.0f);
        EXPECT_TRUE(corn->popCorn1 && corn->popCorn2 && corn->rb && corn->trail);
        EXPECT_EQ(corn->cornScript.get(), corn);
        // The body must not answer to gravity while the path follower moves the kernel along its
        // track.
        EXPECT_TRUE(corn->rb->isKinematic());
        const int level = k / 3;
        if (k % 3 == 0) lowestOfLevel[level] = corn->payMultiplier;
        if (level > 0) {
            EXPECT_GT(corn->payMultiplier, lowestOfLevel[level - 1]);
        }
        const Vec4 colour = corn->popCorn1->GetComponent<MeshRenderer>()->color;
        // Red, green and blue are joined into one key, so the set reaches twelve only if no two
        // kernels share a colour.
        looks.insert(std::to_string(colour.x) + std::to_string(colour.y) + std::to_string(colour.z));
    }
    EXPECT_EQ(looks.size(), 12u);
}

TEST(MachineTemplates, PoppedCornMeetsClosedBordersAndPassesOpenOnes) {
    TemplateScene s;
    // The getter tells whether a pair is ignored, so false means that the two layers collide.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kPoppedLayer, kDefaultLayer));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kPoppedLayer, kOpenBorderLayer));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kDefaultLayer, kOpenBorderLayer));  // kernels stay held
    // The machine's parts hold and push every kind of corn, and the corn's sensors feel it.
    for (int corn : {kDefaultLayer, kPoppedLayer, scene::layer::kBigCorn}) {
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(corn, scene::layer::kMachine)) << corn;
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(corn, scene::layer::kCornSensor)) << corn;
    }
    for (const Ref<GameObject>& border : s.scenario.machine.borders) EXPECT_EQ(border->layer(), kDefaultLayer);
    s.runtime.RunFrames(1);  // the plate hands its walls to the game manager before its first frame
    ASSERT_EQ(s.scenario.gameManager->borders.size(), 2u);
    s.scenario.gameManager->SetBorders(false);
    // Opening moves the walls to another layer and leaves them in the scene, which is why unpopped
    // kernels are still held. Reading the scenario's own list shows that the manager holds these
    // same walls.
    for (const Ref<GameObject>& border : s.scenario.machine.borders) EXPECT_EQ(border->layer(), kOpenBorderLayer);
}

TEST(MachinePlate, HoldsAFullPlateOfPoppedCornWhileTheRodStirs) {
    TemplateScene s;
    s.runtime.RunFrames(1);
    const DispenserData& data = s.scenario.game->assets.Get<DispenserData>("DispenserData");
    std::vector<Ref<GameObject>> pieces;
    for (int i = 0; i < 150; ++i) {
        // A sunflower of popped pieces dropped over the plate.
        const float r = 2.6f * std::sqrt((static_cast<float>(i) + 0.5f) / 150.0f);
        // The square root in the radius spreads the pieces evenly by area, from 0.15 for the first
        // to about 2.6 for the last, while the constant turn keeps successive pieces apart.
        const float a = static_cast<float>(i) * 2.39996f;
        Ref<GameObject> t = s.runtime.LoadTemplate(data.cornPrefabs[static_cast<size_t>(i % 12)]);
        // The start heights cycle through 0.30 to 0.34.
        GameObject& piece = s.runtime.Instantiate(*t, Vec3(r * std::cos(a), 0.3f + 0.01f * (i % 5), r * std::sin(a)),
                                                  QuatIdentity());
        // Cleared before the pop starts, so that no heating time is left to wait out.
        piece.GetComponent<Corn>()->popcornTimer = 0.0f;
        piece.GetComponent<Corn>()->PopCornCor();
        // These pieces never ride a track, so the handover at its end is done by hand: physics
        // takes the body and the follower goes, or it could still steer the piece.
        piece.GetComponent<Rigidbody>()->set_isKinematic(false);
        Destroy(*piece.GetComponent<PathFollower>());
        pieces.emplace_back(&piece);
    }
    // Tapping now and then: the rod at its fastest for much of the time.
    for (int tap = 0; tap < 10; ++tap) Input::System().scripted().Tap(s.runtime.frameCount() + 30 + 60 * tap, {5, 5});
    // The taps were only queued, for 30, 90 and so on up to 570 frames ahead; they play out as
    // this run advances the frames.
    s.runtime.RunSeconds(12.0);
    int onPlate = 0;
    // A piece removed during the run leaves an empty reference, which counts as not on the plate.
    for (const Ref<GameObject>& p : pieces) onPlate += p && MachineWatch::OnPlate(p->transform().position()) ? 1 : 0;
    EXPECT_EQ(onPlate, 150);
    // Each piece is listed once: a missed pop or a double entry would change the size.
    EXPECT_EQ(s.scenario.gameManager->popList().size(), 150u);
}

}  // namespace
}  // namespace pw::test
