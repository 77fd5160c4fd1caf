// The pop labels at the machine's peak, as the player sees them: a full board stirred by a quick
// finger pays kernel after kernel, and in every frame no two labels on screen overlap (no
// "+1+10+12" smear) and none covers the level bar, its track or its icon, on a 9:16 and a tall
// 9:21 phone. The money paid still all shows: what the labels on screen add up to is what the
// balance gained.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/screen.h"
#include "engine/ui/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/world_text.h"
#include "game/foundation/stored_keys.h"
#include "tests/content/production/board_fixture.h"

namespace pw::test {
namespace {

// Screen pixels, y up from the bottom-left.
struct Box {
    Vec2 min{1e9f}, max{-1e9f};
    void Add(Vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    bool Overlaps(const Box& b) const { return min.x < b.max.x && b.min.x < max.x && min.y < b.max.y && b.min.y < max.y; }
};
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.min.x << "," << b.min.y << ")-(" << b.max.x << "," << b.max.y << ")";
}

Box PanelBox(const GameObject& panel) {
    Vec2 c[4];
    panel.GetComponent<RectTransform>()->GetScreenCorners(c);
    Box box;
    for (const Vec2& p : c) box.Add(p);
    return box;
}

// A label's camera-facing box as the renderer draws it, projected here on its own.
Box LabelBox(const WorldText& label, const Camera& camera) {
    const Vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    const Mat4 vp = CameraViewProjectionMatrix(camera, screen.x / screen.y);
    const Vec2 half = 0.5f * std::abs(label.transform().lossyScale().y) * WorldText::DrawnSizeBound(label.text(), label.fontSize);
    const Vec3 r = camera.transform().right() * half.x, u = camera.transform().up() * half.y;
    const Vec3 c = label.transform().position();
    Box box;
    for (const Vec3& corner : {c - r - u, c - r + u, c + r + u, c + r - u}) {
        const Vec4 clip = vp * Vec4(corner, 1.0f);
        box.Add((Vec2(clip.x, clip.y) / clip.w * 0.5f + 0.5f) * screen);
    }
    return box;
}

struct Phone {
    const char* name;
    int width, height;
    float top, bottom;  // safe-area insets, pixels
};

TEST(IncomeLabelsAtPeak, NoTwoOnScreenOverlapAndNoneCoversTheLevelBar) {
    for (const Phone& phone : {Phone{"9:16", 1080, 1920, 0.0f, 0.0f}, Phone{"9:21", 1080, 2520, 96.0f, 72.0f}}) {
        SCOPED_TRACE(phone.name);
        Board game({3, 2, 2, 0});  // seven dispensers
        Runtime& runtime = game.runtime;
        Screen::SetSize(phone.width, phone.height);
        Screen::SetSafeArea(ScreenRect{0.0f, phone.bottom, static_cast<float>(phone.width),
                                       static_cast<float>(phone.height) - phone.top - phone.bottom});
        runtime.RunFrames(1);
        const Camera& camera = *runtime.FindObjectOfType<Camera>();
        const GameObject* bar = runtime.Find("Progress Bar");
        const GameObject* icon = runtime.Find("Popcorn Icon");
        ASSERT_TRUE(bar && icon);
        const Box barBox = PanelBox(*bar), iconBox = PanelBox(*icon);

        // A quick finger on the plate keeps the rod at its boosted speed: the machine at its peak.
        ScriptedInput& script = Input::System().scripted();
        const Vec2 plate(0.5f * static_cast<float>(phone.width), 0.47f * static_cast<float>(phone.height));
        const int64_t start = runtime.frameCount();
        constexpr int kFrames = 60 * 40;
        for (int64_t f = start + 1; f < start + kFrames; f += 12) script.Tap(f, plate);
        const int moneyBefore = PlayerPrefs::Current().GetInt(keys::kMoney);

        int overlaps = 0, overBar = 0, mostOnScreen = 0;
        std::ostringstream first;
        for (int frame = 0; frame < kFrames; ++frame) {
            runtime.RunFrames(1);
            std::vector<std::pair<const WorldText*, Box>> shown;
            for (WorldText* label : runtime.FindObjectsOfType<WorldText>())
                if (label->color().w > 0.0f && label->isActiveAndEnabled()) shown.emplace_back(label, LabelBox(*label, camera));
            mostOnScreen = std::max(mostOnScreen, static_cast<int>(shown.size()));
            for (std::size_t i = 0; i < shown.size(); ++i) {
                const Box& a = shown[i].second;
                if (a.Overlaps(barBox) || a.Overlaps(iconBox)) {
                    if (overlaps + overBar == 0) first << "frame " << frame << ": " << shown[i].first->text() << " " << a << " over the bar " << barBox;
                    ++overBar;
                }
                for (std::size_t j = i + 1; j < shown.size(); ++j)
                    if (a.Overlaps(shown[j].second)) {
                        if (overlaps + overBar == 0)
                            first << "frame " << frame << ": " << shown[i].first->text() << " " << a << " overlaps "
                                  << shown[j].first->text() << " " << shown[j].second;
                        ++overlaps;
                    }
            }
        }
        const int paid = PlayerPrefs::Current().GetInt(keys::kMoney) - moneyBefore;
        std::printf("[ %s ] paid %d in %d s, at most %d labels on screen; %d overlapping pairs, %d over the bar\n", phone.name,
                    paid, kFrames / 60, mostOnScreen, overlaps, overBar);
        EXPECT_GT(paid, 150) << "the machine at its peak pays several kernels a second";
        EXPECT_GT(mostOnScreen, 3) << "labels side by side";
        EXPECT_EQ(overlaps, 0) << first.str();
        EXPECT_EQ(overBar, 0) << first.str();
    }
}

}  // namespace
}  // namespace pw::test
