// STAND-IN — see foundation_stand_ins.h; goes when the foundation branch lands.
#include "game/production/foundation_stand_ins.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/player_prefs.h"
#include "game/foundation/save_store.h"

namespace pw {

// Event channels, the pop list and the money balance that the production components work against.
// Listeners join their channel when enabled and leave it when disabled, and a raise calls each one
// still alive. AddPop and Pay change their own state first and raise their channel afterwards, so
// a response sees the new list or balance.
Ref<GManager> GManager::instance;
Ref<MoneyManager> MoneyManager::instance;

namespace {

template <class L>
void RaiseAll(std::vector<Ref<L>>& listeners, auto&&... payload) {
    // From the end, so that a listener may unregister itself from its own response.
    for (int i = static_cast<int>(listeners.size()) - 1; i >= 0; --i) {
        // A response may remove several listeners at once: if the last of three clears the list,
        // index 1 no longer exists and is skipped.
        if (i >= static_cast<int>(listeners.size())) continue;
        // The payload is passed on without forwarding, since a move into the first listener could
        // leave the later ones an emptied value.
        if (L* l = listeners[static_cast<size_t>(i)].get()) l->OnEventRaised(payload...);
    }
}

template <class L>
void AddOnce(std::vector<Ref<L>>& listeners, L& l) {
    // A listener registered twice is still told once per raise, and a single unregister removes
    // it.
    if (std::find(listeners.begin(), listeners.end(), Ref<L>(l)) == listeners.end()) listeners.emplace_back(l);
}

template <class L>
void RemoveOne(std::vector<Ref<L>>& listeners, L& l) {
    auto it = std::find(listeners.begin(), listeners.end(), Ref<L>(l));
    if (it != listeners.end()) listeners.erase(it);
}

}  // namespace

void VoidEvent::Raise() { RaiseAll(eventListeners_); }
void VoidEvent::RegisterListener(VoidEventListener& l) { AddOnce(eventListeners_, l); }
void VoidEvent::UnregisterListener(VoidEventListener& l) { RemoveOne(eventListeners_, l); }
void Vector3Event::Raise(Vec3 value) { RaiseAll(eventListeners_, value); }
void Vector3Event::RegisterListener(Vector3EventListener& l) { AddOnce(eventListeners_, l); }
void Vector3Event::UnregisterListener(Vector3EventListener& l) { RemoveOne(eventListeners_, l); }

// Event must not change while the listener is enabled: OnDisable unregisters from the channel it
// points to then, which would leave the listener on the earlier one.
void VoidEventListener::OnEnable() {
    if (Event) Event->RegisterListener(*this);
}
void VoidEventListener::OnDisable() {
    if (Event) Event->UnregisterListener(*this);
}
void Vector3EventListener::OnEnable() {
    if (Event) Event->RegisterListener(*this);
}
void Vector3EventListener::OnDisable() {
    if (Event) Event->UnregisterListener(*this);
}

void GManager::OnPopped(Vec3) {}

void GManager::AddPop(Transform& pop) {
    popList_.emplace_back(pop);
    // Raised by the 150th pop and again by each further one until removals bring the list below
    // 150.
    if (popList_.size() >= 150 && onSwiperNeeded) onSwiperNeeded->Raise();
}

void GManager::RemoveCorn(Transform& corn, bool isPopped) {
    if (!isPopped) return;
    auto it = std::find(popList_.begin(), popList_.end(), Ref<Transform>(corn));
    if (it != popList_.end()) popList_.erase(it);
}

void GManager::SetBorders(bool borderState) {
    // Only the first two borders are switched; a shorter list or an empty reference is tolerated.
    for (size_t i = 0; i < 2 && i < borders.size(); ++i)
        if (GameObject* b = borders[i].get()) b->set_layer(borderState ? 0 : 11);
}

void MoneyManager::Pay(int, Vec3, float _amount) {
    PlayerPrefs& prefs = PlayerPrefs::Current();
    // Fractions are dropped per payout, not carried over: 2.9 adds 2, and ten payouts of 0.4 add
    // nothing.
    prefs.SetInt("Money", prefs.GetInt("Money") + static_cast<int32_t>(_amount));
    if (onMoneyChanged) onMoneyChanged->Raise();
}

void SaveController::LoadData(DataAsset& asset) { LoadAsset(DataDirectory().string(), asset); }

}  // namespace pw
