// The on-screen log console shows the colours of the log's mark-up: an error line red, a warning
// yellow, a module's line in the colour it marked it with, a plain line in the label's colour.
#include <gtest/gtest.h>

#include "content/templates/debug_console_panel.h"
#include "engine/platform/log.h"
#include "engine/ui/text.h"
#include "sdk/tools/ov_debug_console.h"
#include "sdk/tools/ov_debug_console_toggle.h"
#include "tests/engine/render/render_fixture.h"

namespace pw::test {
namespace {

class ConsoleRender : public RenderFixture {};

TEST_F(ConsoleRender, ErrorsShowRedWarningsYellowAndMarkedLinesInTheirColour) {
    ASSERT_TRUE(renderer->text().fontLoaded()) << "fonts-dejavu-core is not installed";
    AddCamera(Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    GameObject& console = content::AddDebugConsole();
    console.GetComponent<OVDebugConsoleToggle>()->panel->SetActive(true);
    // Letters a few pixels thick on the small test screen.
    console.GetComponent<OVDebugConsole>()->_text->fontSize = 90.0f;
    rt.RunFrames(1);
    Log::Error("FAILED FAILED");
    Log::Warning("WARNED WARNED");
    Log::Info("<color=#3C78FF>[OV Ads] BLUE BLUE</color>");
    Log::Info("PLAIN PLAIN");
    RunAndCapture(2);

    // The log view's text, above the clear button: count its letters' pixels by colour.
    int red = 0, yellow = 0, blue = 0, pale = 0;
    for (int y = kHeight / 3; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgb p = At(Vec2(x, y));
            if (std::max({p.r, p.g, p.b}) < 120) continue;  // the dark panel
            if (p.r > 150 && p.g < 110 && p.b < 110) ++red;
            else if (p.r > 150 && p.g > 150 && p.b < 110) ++yellow;
            else if (p.b > 150 && p.r < 110) ++blue;
            else if (p.r > 150 && p.g > 150 && p.b > 150) ++pale;
        }
    EXPECT_GT(red, 40) << "the error line";
    EXPECT_GT(yellow, 40) << "the warning line";
    EXPECT_GT(blue, 40) << "the module's own colour";
    EXPECT_GT(pale, 40) << "the plain line";
}

}  // namespace
}  // namespace pw::test
