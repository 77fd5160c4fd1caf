// A slow device draws the scene at fewer pixels: the scene scale stretches the meshes over the
// window while the UI is drawn at the window's own pixels (labels stay sharp), and the dynamic
// resolution lowers and raises that scale with the frame time, within its bounds.
#include <gtest/gtest.h>

#include "engine/render/dynamic_resolution.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/engine/render/render_fixture.h"

namespace pw::test {
namespace {

class SceneScale : public RenderFixture {
protected:
    SceneScale() {
        // Multisampling is for the full-size scene only; without it at both sizes, any difference
        // in the UI is the stretch's.
        renderer->settings().msaaSamples = 0;
        AddCamera(Vec4(0.0f, 0.0f, 0.0f, 1.0f));
        AddMesh("Red Box", MeshShape::Box, Vec4(0.9f, 0.1f, 0.1f, 1.0f), Vec3(0.0f), Vec3(1.5f));
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        // A bar and a label along the top, away from the box: 1 screen pixel is 4 canvas units.
        GameObject& bar = GameObject::Create("Bar", &canvas.transform());
        auto& rt = bar.AddComponent<RectTransform>();
        rt.set_anchoredPosition(Vec2(0.0f, 700.0f));
        rt.set_sizeDelta(Vec2(602.0f, 118.0f));
        bar.AddComponent<Image>().set_color(Vec4(0.2f, 0.8f, 0.3f, 1.0f));
        GameObject& label = GameObject::Create("Label", &canvas.transform());
        auto& lt = label.AddComponent<RectTransform>();
        lt.set_anchoredPosition(Vec2(0.0f, 560.0f));
        lt.set_sizeDelta(Vec2(900.0f, 120.0f));
        Text& text = label.AddComponent<Text>();
        text.set_text("$1,234 +2/s");
        text.fontSize = 80;
    }
    // The rows of the picture that hold the UI (the top 120 pixels).
    std::vector<uint8_t> UiRows() const {
        return std::vector<uint8_t>(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(kWidth * 120 * 4));
    }
};

TEST_F(SceneScale, AHalfSizeSceneIsStretchedAndTheUiKeepsItsPixels) {
    RunAndCapture();
    EXPECT_EQ(renderer->stats().sceneWidth, kWidth);
    const std::vector<uint8_t> sharp = UiRows();
    const Rgb boxFull = AtWorld(Vec3(0.0f));

    renderer->settings().sceneScale = 0.5f;
    RunAndCapture();
    EXPECT_EQ(renderer->stats().sceneWidth, kWidth / 2);
    EXPECT_EQ(renderer->stats().sceneHeight, kHeight / 2);
    // The scene fills the window still: the box where the camera projects it, in its colour.
    EXPECT_EQ(Dominant(AtWorld(Vec3(0.0f))), 'r') << Str(AtWorld(Vec3(0.0f))) << " (full size " << Str(boxFull) << ")";
    // The UI is pixel for pixel what it is at full size: drawn at the window's pixels, not stretched.
    const std::vector<uint8_t> scaled = UiRows();
    int differing = 0;
    for (size_t i = 0; i < sharp.size(); ++i) differing += std::abs(sharp[i] - scaled[i]) > 2;
    EXPECT_EQ(differing, 0);
    int lit = 0;  // the bar and the label are there to compare
    for (size_t i = 0; i < sharp.size(); i += 4) lit += sharp[i + 1] > 100;
    EXPECT_GT(lit, 2000);
}

TEST(DynamicResolution, FollowsTheFrameTimeWithinItsBounds) {
    DynamicResolution::Limits limits;
    limits.minScale = 0.5f;
    limits.maxScale = 1.0f;
    DynamicResolution dr(limits);
    auto run = [&](double frameSeconds, int frames) {
        for (int i = 0; i < frames; ++i) dr.AddFrame(frameSeconds);
        return dr.scale();
    };
    EXPECT_FLOAT_EQ(dr.scale(), 1.0f);
    // Half the target rate: each window of slow frames lowers the scale, down to the floor only.
    EXPECT_FLOAT_EQ(run(1.0 / 15.0, limits.windowFrames - 1), 1.0f);  // judged a window at a time
    EXPECT_FLOAT_EQ(run(1.0 / 15.0, 1), 0.85f);
    EXPECT_FLOAT_EQ(run(1.0 / 15.0, 100 * limits.windowFrames), 0.5f);
    // At the target it holds.
    EXPECT_FLOAT_EQ(run(1.0 / 30.0, 10 * limits.windowFrames), 0.5f);
    // Well faster: raised, but only after a few fast windows, and never past the cap.
    EXPECT_FLOAT_EQ(run(1.0 / 60.0, (limits.fastWindowsToRaise - 1) * limits.windowFrames), 0.5f);
    EXPECT_FLOAT_EQ(run(1.0 / 60.0, limits.windowFrames), 0.55f);
    EXPECT_FLOAT_EQ(run(1.0 / 60.0, 1000 * limits.windowFrames), 1.0f);
    // A lower cap (a screen of fewer pixels per point) brings the scale down with it; no time and
    // no number at all change nothing.
    dr.set_maxScale(0.7f);
    EXPECT_FLOAT_EQ(dr.scale(), 0.7f);
    EXPECT_FLOAT_EQ(run(0.0, 1000), 0.7f);
    EXPECT_FLOAT_EQ(run(-1.0, 1000), 0.7f);
}

}  // namespace
}  // namespace pw::test
