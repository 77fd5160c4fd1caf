// STAND-IN — to be replaced by the foundation branch's own classes when it lands.
//
// The production components need the event channels, the game manager, the money manager and the
// save store's load step, none of which exist yet. This file holds the smallest versions of them
// that production needs, with the names and signatures the rest of the game expects, so that the
// machine runs and its tests pass now. When the foundation's classes arrive, this file becomes a
// header that includes theirs (and foundation_stand_ins.cpp goes).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/response_list.h"
#include "engine/core/transform.h"
#include "game/foundation/data_asset.h"
#include "game/foundation/upgrade_data.h"

namespace pw {

class VoidEventListener;
class Vector3EventListener;

// A channel without payload: listeners are told in reverse order of registration.
class VoidEvent {
public:
    explicit VoidEvent(std::string channelName = {}) : name(std::move(channelName)) {}
    std::string name;
    void Raise();
    void RegisterListener(VoidEventListener& listener);
    void UnregisterListener(VoidEventListener& listener);
    int listenerCount() const { return static_cast<int>(eventListeners_.size()); }

private:
    std::vector<Ref<VoidEventListener>> eventListeners_;
};

class Vector3Event {
public:
    explicit Vector3Event(std::string channelName = {}) : name(std::move(channelName)) {}
    std::string name;
    void Raise(Vec3 value);
    void RegisterListener(Vector3EventListener& listener);
    void UnregisterListener(Vector3EventListener& listener);

private:
    std::vector<Ref<Vector3EventListener>> eventListeners_;
};

class VoidEventListener : public Component {
public:
    VoidEvent* Event = nullptr;
    ResponseList<> Response;
    void OnEnable() override;
    void OnDisable() override;
    void OnEventRaised() { Response.Invoke(); }
};

class Vector3EventListener : public Component {
public:
    Vector3Event* Event = nullptr;
    ResponseList<Vec3> Response;
    void OnEnable() override;
    void OnDisable() override;
    void OnEventRaised(Vec3 value) { Response.Invoke(value); }
};

// The game manager: the list of popped kernels on the plate, the swipe request, the borders and
// the money multiplier.
class GManager : public Component {
public:
    static Ref<GManager> instance;

    VoidEvent* onSwiperNeeded = nullptr;
    UpgradeData* incomeData = nullptr;
    std::vector<Ref<GameObject>> borders;
    float moneyMultiplier = 1.0f;

    void Awake() override { instance = this; }
    void OnPopped(Vec3 position);
    void AddPop(Transform& pop);
    void RemoveCorn(Transform& corn, bool isPopped);
    void SetBorders(bool borderState);

    const std::vector<Ref<Transform>>& popList() const { return popList_; }

private:
    std::vector<Ref<Transform>> popList_;
};

// Money: the stored "Money" balance gains each payout truncated toward zero.
class MoneyManager : public Component {
public:
    static Ref<MoneyManager> instance;
    VoidEvent* onMoneyChanged = nullptr;

    void Awake() override { instance = this; }
    void Pay(int _index, Vec3 _position, float _amount);
};

// The save store's load step: the asset's save file in the data directory, when there is one,
// replaces its values.
struct SaveController {
    static void LoadData(DataAsset& asset);
};

}  // namespace pw
