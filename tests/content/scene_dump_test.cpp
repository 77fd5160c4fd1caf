// The scene dump of the booted game: it holds what the components hold (a dispenser's level and
// beat, the rod's speeds, an upgrade button's level and price and the label showing it, the money
// label), every handle in it names an object of the same dump, and every component type of the
// opening, game and prototype scenes describes its fields unless it is one of the few that
// genuinely keep none.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "content/scenes/asset_names.h"
#include "content/scenes/game_content.h"
#include "engine/core/field_writer.h"
#include "engine/core/scene_dump.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/economy/upgrade_manager.h"
#include "game/foundation/dispenser_data.h"
#include "game/foundation/game_assets.h"
#include "game/foundation/stored_keys.h"
#include "game/production/rod.h"
#include "tests/content/production/board_fixture.h"
#include "tests/support/fresh_profile.h"
#include "tests/support/geolocation_stub.h"

namespace pw {
namespace {

using Json = nlohmann::ordered_json;

// The objects of a dump by id.
std::map<std::int64_t, const Json*> ById(const Json& dump) {
    std::map<std::int64_t, const Json*> out;
    for (const Json& o : dump["objects"]) out[o["id"].get<std::int64_t>()] = &o;
    return out;
}

// The fields of every component of that type, in dump order.
std::vector<const Json*> FieldsOf(const Json& dump, const std::string& type) {
    std::vector<const Json*> out;
    for (const Json& o : dump["objects"])
        for (const Json& c : o["components"])
            if (c["type"] == type) out.push_back(&c["fields"]);
    return out;
}

// The fields of the component of that type on the object a handle names.
const Json& Follow(const std::map<std::int64_t, const Json*>& objects, const Json& handle, const std::string& type) {
    static const Json none;
    const auto it = objects.find(handle.value("id", std::int64_t{-1}));
    if (it == objects.end()) {
        ADD_FAILURE() << "no object for " << handle.dump();
        return none;
    }
    for (const Json& c : (*it->second)["components"])
        if (c["type"] == type) return c["fields"];
    ADD_FAILURE() << "no " << type << " on " << handle.dump();
    return none;
}

Json Number(float value) { return Json(ShortestDouble(value)); }

TEST(GameSceneDump, HoldsWhatTheBoardTheRodAndTheUpgradePanelHold) {
    test::Board game({0, 0, 2, 0});
    game.runtime.RunFrames(2);
    GameObject* incomeButton = game.runtime.Find("Income Button");
    ASSERT_NE(incomeButton, nullptr);
    ASSERT_TRUE(game.runtime.Module<UiSystem>().Click(*incomeButton->GetComponent<Button>())) << "40 buys the first raise";
    game.runtime.RunFrames(1);

    const Json dump = DumpScene(game.runtime);
    const auto objects = ById(dump);
    EXPECT_EQ(dump["scene"], "Game");

    // The board's two level-2 dispensers, each with the beat of its level.
    const DispenserData& kinds = GameAssets::Get().assets.Get<DispenserData>(content::assets::kDispenserData);
    const auto dispensers = FieldsOf(dump, "DispenserController");
    ASSERT_EQ(dispensers.size(), 2u);
    for (const Json* d : dispensers) {
        EXPECT_EQ((*d)["dispenserLevel"], 2);
        EXPECT_EQ((*d)["wait"], Number(kinds.waitTime.at(2)));
        EXPECT_EQ((*d)["dispenserData"]["asset"], content::assets::kDispenserData);
        EXPECT_EQ((*d)["dispenserData"]["fields"]["waitTime"].size(), kinds.waitTime.size());
        EXPECT_EQ((*d)["xGate"]["name"], "X Gate");
    }

    // The rod: its speeds as they are this frame, its body by handle.
    const Rod& rod = *Rod::instance;
    const auto rods = FieldsOf(dump, "Rod");
    ASSERT_EQ(rods.size(), 1u);
    const Json& r = *rods[0];
    EXPECT_EQ(r["RotSpeed"], Number(rod.RotSpeed));
    EXPECT_EQ(r["Defaultspeed"], Number(rod.Defaultspeed));
    EXPECT_EQ(r["speedData"]["fields"]["value"], Number(rod.speedData->value));
    EXPECT_EQ(r["rb"]["id"], rod.gameObject().id());
    EXPECT_EQ(r["rb"]["component"], "Rigidbody");

    // The income button after one purchase: level 1, the next price 60, and its label says so.
    const Json* income = nullptr;
    for (const Json* u : FieldsOf(dump, "UpgradeController"))
        if ((*u)["data"]["asset"] == content::assets::kIncome) income = u;
    ASSERT_NE(income, nullptr);
    EXPECT_EQ((*income)["data"]["fields"]["level"], 1);
    EXPECT_EQ((*income)["data"]["fields"]["cost"], 60);
    EXPECT_EQ((*income)["isAdd"], false);
    EXPECT_EQ(Follow(objects, (*income)["costText"], "Text")["text"], "$60");
    EXPECT_EQ((*income)["onMoneyChanged"]["channel"], "onMoneyChanged");

    // The money label shows the stored balance, whatever the pops have paid since.
    const auto panels = FieldsOf(dump, "UpgradeManager");
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(Follow(objects, (*panels[0])["moneyText"], "Text")["text"],
              std::to_string(PlayerPrefs::Current().GetInt(keys::kMoney)));

    // The win panel waits inactive; the dump still lists it.
    bool winPanelListed = false;
    for (const Json& o : dump["objects"])
        for (const Json& c : o["components"])
            if (c["type"] == "WinUIManager") winPanelListed = !o["activeInHierarchy"].get<bool>();
    EXPECT_TRUE(winPanelListed);

    // Out of money, the button turns into an advert offer a few seconds later, and the dump shows
    // the offer.
    game.runtime.RunSeconds(4.0);
    const Json later = DumpScene(game.runtime);
    for (const Json* u : FieldsOf(later, "UpgradeController"))
        if ((*u)["data"]["asset"] == content::assets::kIncome) {
            EXPECT_EQ((*u)["isAdd"], true);
            EXPECT_EQ(Follow(ById(later), (*u)["costText"], "Text")["text"], "       FREE");
        }
}

TEST(GameSceneDump, EveryHandleNamesAnObjectOfTheDump) {
    test::Board game({1, 1, 0, 0});
    game.runtime.RunSeconds(6.0);
    const Json dump = DumpScene(game.runtime);
    const auto objects = ById(dump);
    int handles = 0;
    std::function<void(const Json&)> visit = [&](const Json& value) {
        if (value.is_object() && value.contains("id") && value.contains("name") && !value.contains("template")) {
            ++handles;
            const auto it = objects.find(value["id"].get<std::int64_t>());
            ASSERT_NE(it, objects.end()) << value.dump();
            EXPECT_EQ((*it->second)["name"], value["name"]) << value.dump();
            if (value.contains("component")) {
                bool carried = false;
                for (const Json& c : (*it->second)["components"]) carried = carried || c["type"] == value["component"];
                EXPECT_TRUE(carried) << value.dump();
            }
        }
        if (value.is_structured())
            for (const Json& item : value) visit(item);
    };
    for (const Json& o : dump["objects"])
        for (const Json& c : o["components"]) visit(c["fields"]);
    EXPECT_GT(handles, 200) << "the game's wiring is made of handles";
}

// Component types that keep no public state at all, so an empty description is right for them.
// Anything else that describes nothing has been forgotten.
const std::set<std::string> kWithoutFields = {
    // Track and plate triggers: they act on what enters them and remember nothing.
    "EdgeController", "SlideTriggerScript", "BoxDestroy", "DestroyerController",
    // Save store access: the state is in the data assets and the save files.
    "SaveManager", "SaveController",
    // Fits its rectangle to the screen's safe area; has no settings.
    "SafeArea",
    // Toolkit managers: their state lives in the static hubs they drive.
    "OVMediationManager", "OVAnalyticsManager", "OVTrackingAutorizationManager", "OVMMPManager",
    // The debug console's button target, and the analytics stand-in's marker object.
    "OVDebugDefaultExample", "services::AnalyticsServiceObject",
};

void Collect(const Json& dump, std::map<std::string, bool>& describes) {
    for (const Json& o : dump["objects"])
        for (const Json& c : o["components"]) describes[c["type"]] = describes[c["type"]] || !c["fields"].empty();
}

TEST(SceneDumpCoverage, EveryComponentTypeOfTheBootedScenesDescribesItsFields) {
    std::map<std::string, bool> describes;
    {
        test::Board game({2, 1, 1, 1});  // boots through the opening scene
        game.runtime.RunSeconds(20.0);
        Collect(DumpScene(game.runtime), describes);
    }
    {
        test::FreshProfile profile(3);
        Runtime opening;
        test::GeolocationStub geolocation;
        content::BootGame(opening);
        opening.RunFrames(2);
        ASSERT_EQ(opening.activeSceneIndex(), content::kOpeningScene);
        Collect(DumpScene(opening), describes);
    }
    {
        test::FreshProfile profile(4);
        Runtime prototype;
        content::BootScene(prototype, content::kPrototypeScene);
        prototype.RunSeconds(5.0);
        Collect(DumpScene(prototype), describes);
    }
    for (const char* expected : {"Corn", "GateController", "WinUIManager", "OpeningIn", "SwiperDoteweet", "OVMax"})
        EXPECT_TRUE(describes.count(expected)) << expected << " should be among the booted scenes' components";
    for (const auto& [type, describesSome] : describes) {
        if (kWithoutFields.count(type))
            EXPECT_FALSE(describesSome) << type << " describes fields now: take it off the list";
        else
            EXPECT_TRUE(describesSome) << type << " is in a booted scene but describes no field";
    }
    for (const std::string& type : kWithoutFields)
        EXPECT_TRUE(describes.count(type)) << type << " is no longer in a booted scene: take it off the list";
}

}  // namespace
}  // namespace pw
