#include "game/economy/money_manager.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/field_writer.h"
#include "engine/core/number_text.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/world_text.h"
#include "game/foundation/stored_keys.h"

namespace pw {

void MoneyManager::Pay(std::int32_t index, Vec3 position, float amount, Durability durability) {
    GameObject* effect = nullptr;
    if (index >= 0 && static_cast<std::size_t>(index) < incomeEffects.size()) effect = incomeEffects[static_cast<std::size_t>(index)].get();
    Ref<GameObject> label;
    if (effect != nullptr) {
        label = &Runtime::Current().Instantiate(*effect, position, QuatIdentity());
        if (WorldText* text = label->GetComponent<WorldText>()) {
            text->set_text("+" + FloatText(amount));
        } else {
            Log::Error("MoneyManager: income label template " + std::to_string(index) + " has no WorldText");
        }
    } else {
        Log::Error("MoneyManager: no income label template " + std::to_string(index));
    }

    money::Add(amount, durability);

    if (onMoneyChanged != nullptr) {
        onMoneyChanged->Raise();
    } else {
        Log::Error("MoneyManager: onMoneyChanged is not set");
    }

    // Held by handle: a listener of the channel may have destroyed the label.
    if (GameObject* live = label.get()) IncomeEffect(*live);
}

namespace {
// The icon: the Image on the label's first child, if there is one.
Image* LabelIcon(const GameObject& label) {
    const auto& children = label.transform().children();
    return children.empty() ? nullptr : children.front()->gameObject().GetComponent<Image>();
}
}  // namespace

void MoneyManager::IncomeEffect(GameObject& label) {
    Runtime::Current().Destroy(label, kLabelLifetime);
    WorldText* text = label.GetComponent<WorldText>();
    if (text != nullptr) FadeTo(*text, 1.0f, kRiseSeconds);
    const Ref<GameObject> labelRef(&label);
    MoveYTo(label.transform(), kRiseHeight, kRiseSeconds).SetEase(Ease::Linear).OnComplete([labelRef] {
        // Runs only while the label lives: a tween of a destroyed target ends without it.
        GameObject* live = labelRef.get();
        if (live == nullptr) return;
        MoveYTo(live->transform(), kDriftHeight, kDriftSeconds);
        if (WorldText* t = live->GetComponent<WorldText>()) FadeTo(*t, 0.0f, kTextFadeSeconds);
        if (Image* icon = LabelIcon(*live)) FadeTo(*icon, 0.0f, kIconFadeSeconds);
    });
}

void MoneyManager::DescribeFields(FieldWriter& out) const {
    out.Field("incomeEffects", incomeEffects);
    out.Field("onMoneyChanged", onMoneyChanged);
}

}  // namespace pw
