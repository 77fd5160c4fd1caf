/*
 * Turns payouts into stored money and floating labels, and keeps the labels legible by merging
 * those that collide on screen. Pay adds the amount to a label that is still rising or creates a
 * new one, then stores the money, raises the channel and starts a new label's animation.
 * LateUpdate afterwards lowers and merges labels as they move. Both work on live_, which is filled
 * only while a camera is set, stays in order of birth, and is pruned by ForgetFinished before it
 * is searched.
 */
#include "game/economy/money_manager.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/field_writer.h"
#include "engine/core/number_text.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/world_text.h"
#include "game/economy/income_label_layout.h"
#include "game/foundation/stored_keys.h"

namespace pw {

void MoneyManager::Pay(std::int32_t index, Vec3 position, float amount, Durability durability) {
    GameObject* effect = nullptr;
    // The sign test comes first because a negative index cast to size_t would become a huge
    // number. With two templates, index 2 or -1 leaves effect null, and the payout goes on without
    // a label.
    if (index >= 0 && static_cast<std::size_t>(index) < incomeEffects.size()) effect = incomeEffects[static_cast<std::size_t>(index)].get();
    Ref<GameObject> label;
    // The result points into live_, so it is used at once, before a push_back or erase can move
    // the entries.
    LiveLabel* countedInto = effect ? RisingLabelUnder(*effect, position, amount) : nullptr;
    if (countedInto != nullptr) {
        CountInto(*countedInto, amount);
    } else if (effect != nullptr) {
        label = &Runtime::Current().Instantiate(*effect, position, QuatIdentity());
        if (WorldText* text = label->GetComponent<WorldText>()) {
            text->set_text("+" + FloatText(amount));
            // A label without a WorldText is not recorded, so merging and layout pass it by,
            // though it still gets its motion and lifetime.
            if (labelCamera) live_.push_back({label, amount, Time::time()});
        } else {
            Log::Error("MoneyManager: income label template " + std::to_string(index) + " has no WorldText");
        }
    } else {
        Log::Error("MoneyManager: no income label template " + std::to_string(index));
    }

    // Stands outside the label branches so that a payout with no template is still paid, and ahead
    // of the raise so that listeners find the new balance.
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

// Runs once for each new label. A payout counted into an existing label neither restarts that
// label's animation nor extends its life.
void MoneyManager::IncomeEffect(GameObject& label) {
    // Scheduled up front instead of at the end of the tween chain. The text has faded by 0.55 +
    // 0.45 = 1.0 s and the drift ends at 0.55 + 0.75 = 1.3 s, well within the 3 s.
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

namespace {
// A label's screen box where it stands now.
Rect BoxOf(const LabelView& view, const GameObject& label, const WorldText& text) {
    return LabelScreenBox(view, label.transform().position(), text.text(), text.fontSize, std::abs(label.transform().lossyScale().y));
}
}  // namespace

// The text is rebuilt from the running sum, not from the string on show: 10, then 1, then 1 reads
// "+12". The sum is kept in double and narrowed only for display.
void MoneyManager::CountInto(LiveLabel& label, double amount) {
    label.amount += amount;
    if (GameObject* live = label.label.get())
        if (WorldText* text = live->GetComponent<WorldText>()) text->set_text("+" + FloatText(static_cast<float>(label.amount)));
}

void MoneyManager::ForgetFinished() {
    const float now = Time::time();
    // erase_if keeps the survivors in order, which the newest-first search and the older/newer
    // pairing in LateUpdate depend on.
    std::erase_if(live_, [now](const LiveLabel& l) {
        const GameObject* label = l.label.get();
        if (!label) return true;
        // Faded out (it starts at opacity 0 too, on its way in).
        const WorldText* text = label->GetComponent<WorldText>();
        return !text || (now - l.bornAt >= kRiseSeconds && text->color().w <= 0.0f);
    });
}

MoneyManager::LiveLabel* MoneyManager::RisingLabelUnder(const GameObject& effect, const Vec3& position, float amount) {
    const Camera* camera = labelCamera.get();
    const WorldText* shape = effect.GetComponent<WorldText>();
    if (!camera || !shape) return nullptr;
    const std::optional<LabelView> view = LabelViewOf(*camera);
    if (!view) return nullptr;
    ForgetFinished();
    // The label does not exist yet, so its box comes from the template's font size and scale and
    // the text it would show.
    const Rect box = LabelScreenBox(*view, position, "+" + FloatText(amount), shape->fontSize, std::abs(effect.transform().lossyScale().y));
    const float now = Time::time();
    // The newest first: the one nearest the pop in time.
    for (auto it = live_.rbegin(); it != live_.rend(); ++it) {
        if (now - it->bornAt >= kRiseSeconds) break;  // older ones are fading
        const GameObject* label = it->label.get();
        const WorldText* text = label ? label->GetComponent<WorldText>() : nullptr;
        // Font sizes must match, so a small payout is not counted into a label of another size
        // here; LateUpdate may still merge the two if they overlap.
        if (text && text->fontSize == shape->fontSize && BoxesOverlap(box, BoxOf(*view, *label, *text))) return &*it;
    }
    return nullptr;
}

void MoneyManager::LateUpdate() {
    const Camera* camera = labelCamera.get();
    if (!camera) return;
    // From here on each entry has a live object with a WorldText, which the loops below
    // dereference without checking.
    ForgetFinished();
    if (live_.empty()) return;
    const std::optional<LabelView> view = LabelViewOf(*camera);
    if (!view) return;
    std::vector<Rect> keepClear;
    for (const Ref<RectTransform>& panel : labelsKeepClear) {
        const RectTransform* rect = panel.get();
        if (!rect || !rect->gameObject().activeInHierarchy()) continue;
        Vec2 corners[4];
        rect->GetScreenCorners(corners);
        // Takes the bounds of all four corners, so a rotated panel is covered by an upright box.
        Vec2 lo = corners[0], hi = corners[0];
        for (const Vec2& c : corners) lo = glm::min(lo, c), hi = glm::max(hi, c);
        keepClear.push_back(Rect{lo, hi - lo});
    }
    // A share of the screen height, so the gap keeps its proportion at any resolution: a height of
    // 1920 gives 7.68.
    const float gap = 0.004f * view->screen.y;
    const float now = Time::time();

    // Each pass merges two labels or ends the layout: at most one pass more than there are labels.
    const std::size_t passes = live_.size() + 1;
    // Three labels allow two merges and then a pass that finds no overlap. Everything is measured
    // again in each pass because a merged sum can be wider and touch another label or panel.
    for (std::size_t pass = 0; pass < passes; ++pass) {
        std::vector<Rect> boxes;
        boxes.reserve(live_.size());
        for (LiveLabel& entry : live_) {
            GameObject& label = *entry.label.get();
            const WorldText* text = label.GetComponent<WorldText>();
            const float scale = std::abs(label.transform().lossyScale().y);
            Transform& t = label.transform();
            const Vec3 at = t.position();
            const float y = HighestClearHeight(*view, at, text->text(), text->fontSize, scale, keepClear, gap);
            if (y < at.y) t.SetPosition(Vec3(at.x, y, at.z));
            // Measured after the label is lowered, since stopping labels under the same panel can
            // bring them together.
            boxes.push_back(BoxOf(*view, label, *text));
        }
        // The size of live_ stands for "no pair found". The list is oldest first and i < j, so i
        // is the older of the pair.
        std::size_t older = live_.size(), newer = live_.size();
        for (std::size_t i = 0; i < live_.size() && older == live_.size(); ++i)
            for (std::size_t j = i + 1; j < live_.size(); ++j)
                if (BoxesOverlap(boxes[i], boxes[j])) {
                    older = i;
                    newer = j;
                    break;
                }
        if (older == live_.size()) return;
        // The sum goes to the label that stays on screen longer: the bigger one (a full box's),
        // else the older while it still rises, else the newer.
        const float olderSize = live_[older].label->GetComponent<WorldText>()->fontSize;
        const float newerSize = live_[newer].label->GetComponent<WorldText>()->fontSize;
        // With equal sizes and an older label born at 10.0 s, the older one stays at 10.4 s (0.4 <
        // 0.55), while at 10.7 s the newer one does.
        const bool olderStays = olderSize != newerSize ? olderSize > newerSize : now - live_[older].bornAt < kRiseSeconds;
        const std::size_t keep = olderStays ? older : newer, drop = olderStays ? newer : older;
        // The sum moves over before the erase shifts the indexes. Erasing the entry together with
        // its object keeps the next pass from reading a destroyed label.
        CountInto(live_[keep], live_[drop].amount);
        Runtime::Current().Destroy(*live_[drop].label.get());
        live_.erase(live_.begin() + static_cast<std::ptrdiff_t>(drop));
    }
}

void MoneyManager::DescribeFields(FieldWriter& out) const {
    out.Field("incomeEffects", incomeEffects);
    out.Field("onMoneyChanged", onMoneyChanged);
    out.Field("labelCamera", labelCamera);
    out.Field("labelsKeepClear", labelsKeepClear);
    out.Field("liveLabels", live_.size());
}

}  // namespace pw
