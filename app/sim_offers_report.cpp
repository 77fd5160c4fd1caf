/*
 * Counts gate events while the run goes on and reads the rest once, when the report is asked for.
 * The constructor puts a counter and an event listener on one object and keeps a Ref to the
 * counter; Report joins that count with what the rewarded ad manager and the dispensers hold at
 * that moment. Openings raised before construction are not counted, and Report has to be called
 * while the runtime's objects are still there.
 */
#include "app/sim_offers_report.h"

#include <vector>

#include "content/scenes/channel_names.h"
#include "engine/core/game_object.h"
#include "game/foundation/event_channels.h"
#include "game/foundation/game_assets.h"
#include "game/foundation/sim_channel_counter.h"
#include "game/production/dispenser_controller.h"
#include "game/production/rewarded_ad_manager.h"

namespace pw {

SimOffersReport::SimOffersReport(Runtime& runtime) {
    GameObject& object = GameObject::Create("Sim Gate Watch");
    object.SetActive(false);  // wired first, then woken, so the listener registers with its channel
    SimChannelCounter& counter = object.AddComponent<SimChannelCounter>();
    auto& listener = object.AddComponent<VoidEventListener>();
    listener.Event = &GameAssets::Get().channels.Get<VoidEvent>(content::channels::kGateActivated);
    listener.Response.AddNoArgs(Ref<SimChannelCounter>(counter), &SimChannelCounter::GateOpened);
    object.SetActive(true);
    // A scene load would otherwise destroy the object, and the count so far with it.
    runtime.DontDestroyOnLoad(object);
    counter_ = Ref<SimChannelCounter>(counter);
}

nlohmann::ordered_json SimOffersReport::Report(const Runtime& runtime) const {
    nlohmann::ordered_json shown = nlohmann::ordered_json::array();
    const RewardedAdManager* manager = RewardedAdManager::instance.get();
    if (manager) {
        std::vector<const GameObject*> offers = {manager->bigCornButton.get(), manager->feverButton.get()};
        // An empty reward slot goes in as null, and the loop below passes over it.
        for (const Ref<Transform>& x : manager->xRewards) offers.push_back(x ? &x->gameObject() : nullptr);
        for (const GameObject* offer : offers)
            if (offer && offer->activeInHierarchy()) shown.push_back(offer->name());
    }
    int gates = 0;
    for (const DispenserController* dispenser : runtime.FindObjectsOfType<DispenserController>())
        gates += dispenser->xGate && dispenser->xGate->activeInHierarchy() ? 1 : 0;
    nlohmann::ordered_json report;
    report["gateOpenings"] = counter_ ? counter_->gateOpenings : 0;
    report["shown"] = shown;
    report["gatesOpen"] = manager && manager->isGateActivated;
    report["dispenserGatesShown"] = gates;
    return report;
}

}  // namespace pw
