// The content machine as the player sees it: one level-0 dispenser feeding the plate with real
// physics for a few hundred frames, drawn offscreen through the game's camera. The plate, the rod
// and the kernels must show in their own colours where the camera projects them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/scenes/game_camera.h"
#include "content/templates/machine_layout.h"
#include "content/templates/machine_scenario.h"
#include "engine/render/screenshot.h"
#include "game/production/corn.h"
#include "tests/content/production/machine_fixture.h"
#include "tests/engine/render/render_fixture.h"

namespace pw::test {
namespace {

bool Near(Rgb a, Rgb b, int tol) { return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol; }

Rgb ToRgb(const Vec4& c) {
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.x), byte(c.y), byte(c.z)};
}

// Lit colours keep their hue: the channels keep their order and the strongest stays strongest by
// a similar share. Shading moves brightness, so only the shape of the colour is compared.
bool SameHue(Rgb seen, const Vec4& drawn) {
    const Rgb d = ToRgb(drawn);
    const float seenMax = static_cast<float>(std::max({seen.r, seen.g, seen.b, 1}));
    const float drawnMax = static_cast<float>(std::max({d.r, d.g, d.b, 1}));
    const float dr = seen.r / seenMax - d.r / drawnMax, dg = seen.g / seenMax - d.g / drawnMax, db = seen.b / seenMax - d.b / drawnMax;
    return std::abs(dr) < 0.18f && std::abs(dg) < 0.18f && std::abs(db) < 0.18f;
}

const GameObject* FindDescendant(const Transform& root, const std::string& name) {
    for (const Transform* child : root.children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (const GameObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

const Vec4& ColourOf(const GameObject& model) { return model.GetComponent<MeshRenderer>()->color; }

class MachineRender : public RenderFixture {
protected:
    MachineRender() : profile_(7) {
        scenario.Build(rt, {0});
        camera = &content::AddGameCamera();
    }
    ~MachineRender() override { WriteShotWhenAsked(); }

    // PW_RENDER_TEST_SHOTS=DIR keeps the last picture of each test, for a person to look at.
    void WriteShotWhenAsked() const {
        const char* dir = std::getenv("PW_RENDER_TEST_SHOTS");
        if (!dir || pixels.empty()) return;
        std::string error;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        WriteScreenshot(std::string(dir) + "/" + info->name() + ".png", kWidth, kHeight, error);
    }

    FreshProfile profile_;
    machine::MachineScenario scenario;
    GameObject* camera = nullptr;
};

TEST_F(MachineRender, PlateRodAndKernelsShowWhereTheCameraProjectsThem) {
    RunAndCapture(480);
    const Rgb background = ToRgb(camera->GetComponent<Camera>()->backgroundColor);
    ASSERT_TRUE(Near(At(Vec2(2.0f, kHeight - 2.0f)), background, 4)) << "the corner shows the camera's background, got " << Str(At(Vec2(2.0f, kHeight - 2.0f)));

    // Kernels reached the plate and some popped; every drawn kernel is an object on screen.
    std::vector<GameObject*> kernels;
    for (GameObject* go : rt.SceneObjects())
        if (go->CompareTag("Popcorn") || go->CompareTag("Popcornx")) kernels.push_back(go);
    ASSERT_GE(kernels.size(), 3u);

    // The plate's floor, sampled round a circle halfway out, away from the rod's arm and from every
    // kernel: the plate's colour, not the background.
    const GameObject* plateModel = FindDescendant(scenario.machine.plate->transform(), "Plate Model");
    ASSERT_NE(plateModel, nullptr);
    const Vec4& plateColour = ColourOf(*plateModel);
    GameObject& rod = *scenario.machine.rod;
    const Vec3 armDir = rod.transform().GetChild(0).forward();
    int plateSamples = 0, plateHits = 0;
    Rgb plateSeen;
    for (int i = 0; i < 16; ++i) {
        const float a = glm::radians(22.5f * static_cast<float>(i));
        const Vec3 p(1.6f * std::sin(a), 0.0f, 1.6f * std::cos(a));
        if (glm::dot(glm::normalize(p), armDir) > 0.85f) continue;
        bool clear = true;
        for (GameObject* k : kernels) clear = clear && glm::distance(k->transform().position(), p) > 0.45f;
        if (!clear) continue;
        ++plateSamples;
        const Rgb seen = AtWorld(p);
        plateHits += !Near(seen, background, 30) && SameHue(seen, plateColour);
        plateSeen.r += seen.r;
        plateSeen.g += seen.g;
        plateSeen.b += seen.b;
    }
    ASSERT_GE(plateSamples, 4);
    plateSeen = {plateSeen.r / plateSamples, plateSeen.g / plateSamples, plateSeen.b / plateSamples};
    EXPECT_GE(plateHits, plateSamples - 1) << plateHits << " of " << plateSamples << " plate samples";

    // The rod's first arm, two thirds of the way out, on its top face.
    const GameObject& armModel = rod.transform().GetChild(0).GetChild(0).gameObject();
    const Vec3 armPoint = rod.transform().position() + armDir * (0.66f * machine::kArmLength) + Vec3(0.0f, machine::kArmHeight, 0.0f);
    const Rgb armSeen = AtWorld(armPoint);
    EXPECT_TRUE(SameHue(armSeen, ColourOf(armModel))) << "rod arm " << Str(armSeen);

    // Kernels on the plate show in their own colour,
    // raw or popped, whichever model is shown.
    int open = 0, seenKernels = 0;
    for (GameObject* k : kernels) {
        const Corn* corn = k->GetComponent<Corn>();
        const Vec3 p = k->transform().position();
        // Not on the hub, whose yellow cap could pass for a kernel.
        if (!corn || !MachineWatch::OnPlate(p) || std::hypot(p.x, p.z) < 0.5f) continue;
        const GameObject* model = corn->popbool ? corn->popCorn2.get() : corn->popCorn1.get();
        if (!model) continue;
        ++open;
        // Cream corn and the iron plate are close in hue: the piece must also stand out from the
        // plate as the plate is drawn round it.
        const Rgb seen = AtWorld(p);
        seenKernels += SameHue(seen, ColourOf(*model)) && !Near(seen, plateSeen, 45);
    }
    ASSERT_GE(open, 1);
    EXPECT_GE(seenKernels, (open + 1) / 2) << seenKernels << " of " << open << " kernels on the plate seen in their colour";
}

}  // namespace
}  // namespace pw::test
