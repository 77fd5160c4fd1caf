// The balance fits its card at every length the stored money can have: short ones at the card's
// own size, long ones drawn smaller, never running past the card's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/number_text.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/upgrade_manager.h"
#include "game/foundation/stored_keys.h"
#include "tests/content/production/board_fixture.h"

namespace pw::test {
namespace {

// Takes the largest x of the four corners, so the result does not depend on the order
// GetScreenCorners fills them in.
float RightEdge(const RectTransform& rect) {
    Vec2 c[4];
    rect.GetScreenCorners(c);
    return std::max({c[0].x, c[1].x, c[2].x, c[3].x});
}

TEST(MoneyCard, EveryBalanceTheGameCanHoldFitsTheCard) {
    Board game({1, 0, 0, 0});
    Runtime& runtime = game.runtime;
    UpgradeManager& panel = *UpgradeManager::instance;
    Text& balance = *panel.moneyText;
    const RectTransform& label = *balance.rectTransform();
    const RectTransform& card = *runtime.Find("Money Card")->GetComponent<RectTransform>();
    // Ties the label to the card: with the label's right edge inside the card's, the loop need
    // only compare text with the label's width.
    ASSERT_LE(RightEdge(label), RightEdge(card));
    const float width = label.rect().size.x;

    // One, two, six and ten digits; the last is the largest value the 32-bit store holds, so the
    // cast below loses nothing.
    for (const std::int64_t money : {std::int64_t{0}, std::int64_t{40}, std::int64_t{123456},
                                     std::int64_t{std::numeric_limits<std::int32_t>::max()}}) {
        PlayerPrefs::Current().SetInt(keys::kMoney, static_cast<std::int32_t>(money));
        // No frame runs before the reads below, so this call alone must refresh the text and its
        // drawn size.
        panel.OnMoneyChanged();
        const std::string shown = IntText(money);
        ASSERT_EQ(balance.text(), shown);
        const float drawn = balance.shownFontSize();
        // An upper bound, every character counted at the widest advance: ten characters pass only
        // at a size up to width / (10 * kWidestAdvance).
        EXPECT_LE(drawn * Text::kWidestAdvance * static_cast<float>(shown.size()), width + 0.01f) << shown;
        // Only 0 and 40 get here.
        if (shown.size() <= 4) {
            EXPECT_EQ(drawn, balance.fontSize) << shown << ": a short balance keeps its size";
        }
    }
}

}  // namespace
}  // namespace pw::test
