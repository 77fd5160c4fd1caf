/*
 * Polls the swiper manager, its box and the saved level once a frame and turns changes into
 * records. Flags kept from the previous sample make a swipe or a full box count once, however many
 * frames it lasts. ToJson only reads what was gathered.
 */
#include "content/scenes/delivery_report.h"

#include "engine/core/time.h"
#include "engine/platform/player_prefs.h"
#include "game/delivery/box_controller.h"
#include "game/delivery/popcorn_swiper_manager.h"
#include "game/foundation/g_manager.h"
#include "game/foundation/stored_keys.h"

namespace pw {

void DeliveryReport::Sample(Runtime& runtime) {
    const double now = TicksToSeconds(runtime.frameTimeTicks());
    maxObjects_ = std::max(maxObjects_, runtime.objectCount());

    const std::int32_t passed = PlayerPrefs::Current().GetInt(keys::kLevel);
    // The first sample only sets the baseline: a stored 3 records nothing, a later 4 records one
    // win.
    if (levelsPassed_ >= 0 && passed > levelsPassed_) levelsWon_.push_back(now);
    levelsPassed_ = passed;

    const PopcornSwiperManager* swiper = PopcornSwiperManager::instance.get();
    if (!swiper) {  // between scenes
        // Clearing the flags lets a swipe or full box in the next scene count as new.
        wasSwiping_ = wasFull_ = false;
        return;
    }
    if (swiper->isSlide && !wasSwiping_) {
        Swipe swipe;
        swipe.startedAt = now;
        swipe.onPlate = GManager::instance ? GManager::instance->popList().size() : 0;
        swipes_.push_back(swipe);
        collectedAtStart_ = swiper->collectedCorn;
    }
    wasSwiping_ = swiper->isSlide;

    const GameObject* box = swiper->Box.get();
    const BoxController* controller = box ? box->GetComponent<BoxController>() : nullptr;
    const bool full = controller && controller->isFull();
    // A payout goes to the latest swipe, and only while that one has none.
    if (full && !wasFull_ && !swipes_.empty() && swipes_.back().paidAt < 0.0) {
        swipes_.back().paidAt = now;
        // After a level change the count starts again from 0.
        const std::int32_t sinceStart = swiper->collectedCorn - collectedAtStart_;
        // With 40 at the start, 65 now gives 25; 12 now gives -28, so 12 is taken.
        swipes_.back().collected = sinceStart >= 0 ? sinceStart : swiper->collectedCorn;
    }
    wasFull_ = full;
}

nlohmann::ordered_json DeliveryReport::ToJson() const {
    nlohmann::ordered_json json;
    nlohmann::ordered_json swipes = nlohmann::ordered_json::array();
    std::size_t payouts = 0;
    for (const Swipe& s : swipes_) {
        nlohmann::ordered_json one;
        one["at"] = s.startedAt;
        one["onPlate"] = s.onPlate;
        // A swipe without a payout is still listed, but without "collected" and "paidAt".
        if (s.paidAt >= 0.0) {
            ++payouts;
            one["collected"] = s.collected;
            one["paidAt"] = s.paidAt;
        }
        swipes.push_back(one);
    }
    json["swipes"] = swipes;
    json["boxPayouts"] = payouts;
    json["levelsWon"] = levelsWon_;
    json["maxObjects"] = maxObjects_;
    return json;
}

}  // namespace pw
