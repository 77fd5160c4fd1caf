/*
 * Tracks the popped kernels on the plate and calls for a swipe when too many lie there. AddPop and
 * RemoveCorn edit one shared list, and its size alone decides whether onSwiperNeeded is raised.
 * Sound, border layers and the social SDK are handled separately and do not touch that list.
 */
#include "game/foundation/g_manager.h"

#include <algorithm>

#include "engine/core/field_writer.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "game/foundation/scene_ids.h"
#include "game/foundation/sound_manager.h"
#include "sdk/services/social_platform.h"

namespace pw {

// The latest manager to wake takes over the instance, so after a reload it refers to the new
// scene's manager.
void GManager::Awake() {
    instance = this;
    Application::SetTargetFrameRate(60);
}

void GManager::Start() {
    // The platform's SDK is set up once per run; a level reload makes a new game manager but must
    // not initialise the SDK again.
    if (!services::SocialPlatform::IsInitialized()) services::SocialPlatform::Init(socialAppId, kSocialLocale);
}

void GManager::OnPopped(Vec3 /*position*/) {
    if (SoundManager* sound = SoundManager::instance.get()) {
        sound->PlaySound();
        return;
    }
    Log::Warning("GManager: a pop with no sound manager in the scene");
}

void GManager::AddPop(Transform& pop) {
    // Added before the size test, so the 150th kernel is the one that first raises the event. The
    // raise is the last step, so a listener may change the list without upsetting this method.
    popList_.push_back(Ref<Transform>(&pop));
    if (popList_.size() >= kSwipeThreshold) {
        if (onSwiperNeeded != nullptr) {
            onSwiperNeeded->Raise();
        } else {
            Log::Error("GManager: the plate is full but onSwiperNeeded is not set");
        }
    }
}

void GManager::RemoveCorn(Transform& corn, bool isPopped) {
    if (!isPopped) return;
    // Matched by identity, and an unlisted kernel is simply ignored. A kernel added twice needs
    // two removals.
    const auto it = std::find_if(popList_.begin(), popList_.end(),
                                 [&](const Ref<Transform>& entry) { return entry.get() == &corn; });
    if (it != popList_.end()) popList_.erase(it);
}

void GManager::SetBorders(bool borderState) {
    const int layer = borderState ? scene::layer::kBorderHold : scene::layer::kBorderPass;
    // Exactly two entries are handled: a short list logs an error for each missing one, and extra
    // entries keep their layer.
    for (std::size_t i = 0; i < 2; ++i) {
        GameObject* border = i < borders.size() ? borders[i].get() : nullptr;
        if (border == nullptr) {
            Log::Error("GManager: border " + std::to_string(i) + " is not set");
            continue;
        }
        border->set_layer(layer);
    }
}

void GManager::DescribeFields(FieldWriter& out) const {
    out.Field("onSwiperNeeded", onSwiperNeeded);
    out.Field("popList", popList_);
    out.Field("incomeData", incomeData);
    out.Field("borders", borders);
    out.Field("moneyMultiplier", moneyMultiplier);
    out.Field("socialAppId", socialAppId);
}

}  // namespace pw
