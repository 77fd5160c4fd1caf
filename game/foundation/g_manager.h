// The game manager: the list of popped kernels on the plate, the call for a swipe when the plate
// is full, the plate's border walls, the money multiplier of the boosts, and the social platform's
// start-up call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/foundation/event_channels.h"
#include "game/foundation/upgrade_data.h"

namespace pw {

class GManager final : public Component {
public:
    inline static Ref<GManager> instance;

    // A pop counted while this many popped kernels (or more) lie on the plate calls for a swipe.
    static constexpr std::size_t kSwipeThreshold = 150;
    static constexpr const char* kSocialLocale = "en_US";

    VoidEvent* onSwiperNeeded = nullptr;
    UpgradeData* incomeData = nullptr;   // kernels read its value when they pay
    std::vector<Ref<GameObject>> borders;  // entries 0 and 1: the plate's two border walls
    float moneyMultiplier = 1.0f;
    // The app's numeric id on the social platform (a setting of the content data).
    std::string socialAppId;

    void Awake() override;
    void Start() override;

    // Bound to the pop channel: plays the pop cue. The position is not used.
    void OnPopped(Vec3 position);
    // A kernel popped: it joins the pop list (no duplicate check); a full plate raises
    // onSwiperNeeded, again at every further pop while it stays full.
    void AddPop(Transform& pop);
    // A popped kernel left the plate: its first entry leaves the list. isPopped false does nothing.
    void RemoveCorn(Transform& corn, bool isPopped);
    // Borders on the holding layer (true) or the passing layer (false).
    void SetBorders(bool borderState);

    const TransformList& popList() const { return popList_; }

    void DescribeFields(FieldWriter& out) const override;

private:
    TransformList popList_;
};

}  // namespace pw
