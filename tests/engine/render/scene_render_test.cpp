// The scene as the renderer draws it offscreen: objects appear where the camera projects them,
// in their colours, following their transforms; kernels are drawn instanced; blend shapes, path
// tubes, particle bursts and 3D labels show up where they should.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/time.h"
#include "engine/path/path_component.h"
#include "engine/ui/blend_shapes.h"
#include "engine/ui/particle_marker.h"
#include "engine/ui/world_text.h"
#include "tests/engine/render/render_fixture.h"

namespace pw::test {
namespace {

const Vec4 kBlue{0.2f, 0.3f, 0.9f, 1.0f};
const Vec4 kRed{0.9f, 0.15f, 0.1f, 1.0f};
const Vec4 kGreen{0.1f, 0.85f, 0.2f, 1.0f};
const Rgb kBackground{25, 25, 25};

class Spin final : public Component {
public:
    void Update() override { transform().SetLocalEulerAngles(Vec3(0.0f, Time::time() * 70.0f, 0.0f)); }
};

bool IsBackground(Rgb c) { return std::abs(c.r - kBackground.r) <= 3 && std::abs(c.g - kBackground.g) <= 3 && std::abs(c.b - kBackground.b) <= 3; }

using SceneRender = RenderFixture;

TEST_F(SceneRender, PlateRodAndKernelAppearWhereTheCameraProjectsThemAfterHundredsOfFrames) {
    AddCamera();
    AddMesh("Plate", MeshShape::Custom, kBlue, Vec3(0.0f), Vec3(6.0f), "plate");
    GameObject& rod = AddMesh("Rod", MeshShape::Custom, kRed, Vec3(0.0f), Vec3(5.0f), "rod");
    rod.AddComponent<Spin>();
    const Vec3 kernelAt(1.5f, 0.15f, -1.2f);
    AddMesh("Kernel", MeshShape::Sphere, kGreen, kernelAt, Vec3(0.3f));

    RunAndCapture(300);

    // The rod has turned; look at whichever arm end is away from the kernel, and at the plate's
    // floor across the rod from it.
    ASSERT_NE(rod.transform().localEulerAngles().y, 0.0f);
    Vec3 arm = rod.transform().TransformPoint(Vec3(0.4f, 0.03f, 0.0f));
    if (glm::distance(arm, kernelAt) < 1.5f) arm = rod.transform().TransformPoint(Vec3(-0.4f, 0.03f, 0.0f));
    Vec3 floor = glm::cross(Vec3(0, 1, 0), rod.transform().right()) * 1.6f;
    if (glm::distance(floor, kernelAt) < 1.0f) floor = -floor;

    EXPECT_EQ(Dominant(AtWorld(kernelAt)), 'g') << Str(AtWorld(kernelAt));
    EXPECT_EQ(Dominant(AtWorld(arm)), 'r') << Str(AtWorld(arm));
    EXPECT_EQ(Dominant(AtWorld(floor)), 'b') << Str(AtWorld(floor));
    // The plate lies below the top of the picture: the corner shows the camera's background.
    EXPECT_TRUE(IsBackground(At(Vec2(3.0f, kHeight - 3.0f)))) << Str(At(Vec2(3.0f, kHeight - 3.0f)));
    // The last frame's camera matches the scene's.
    EXPECT_NEAR(renderer->camera().position.z, -6.0f, 1e-4f);
}

TEST_F(SceneRender, ManyKernelsOfOneShapeAreOneInstancedDraw) {
    AddCamera();
    for (int i = 0; i < 400; ++i)
        AddMesh("Kernel", MeshShape::Sphere, i % 2 ? kGreen : kRed, Vec3(0.2f * (i % 20) - 2.0f, 0.0f, 0.2f * (i / 20.0f) - 2.0f), Vec3(0.15f));
    AddMesh("Box", MeshShape::Box, kBlue, Vec3(0.0f, -1.0f, 0.0f), Vec3(1.0f));
    RunAndCapture(1);
    EXPECT_EQ(renderer->stats().instances, 401);
    EXPECT_EQ(renderer->stats().meshDraws, 2);
    EXPECT_GT(CountNear({0, 0, 0}, 255) - CountNear(kBackground, 3), 2000);
}

TEST_F(SceneRender, BlendShapeWeightSwellsTheSphere) {
    AddCamera();
    GameObject& kernel = AddMesh("Kernel", MeshShape::Sphere, Vec4(1.0f), Vec3(0.0f), Vec3(1.0f));
    auto& shapes = kernel.AddComponent<BlendShapes>(1);
    auto drawnPixels = [&] {
        RunAndCapture(1);
        return static_cast<int>(pixels.size() / 4) - CountNear(kBackground, 3);
    };
    const int plain = drawnPixels();
    shapes.SetBlendShapeWeight(0, 50.0f);
    const int half = drawnPixels();
    shapes.SetBlendShapeWeight(0, 100.0f);
    const int full = drawnPixels();
    EXPECT_GT(plain, 500);
    EXPECT_GT(half, plain * 1.3);
    EXPECT_GT(full, half * 1.3);
}

struct TubeCase {
    const char* name;
    bool styled;
    bool visible;
    char dominant;  // at the path's middle; '0' for the background
};

// Failures and test lists show the case by its name, not as raw bytes.
void PrintTo(const TubeCase& c, std::ostream* os) { *os << c.name; }

class PathTube : public RenderFixture, public ::testing::WithParamInterface<TubeCase> {};

TEST_P(PathTube, PathIsDrawnAsATubeInTheColourItsObjectGives) {
    const TubeCase& c = GetParam();
    AddCamera();
    renderer->settings().tubeRadius = 0.12f;
    GameObject& track = GameObject::Create("Track");
    auto& path = track.AddComponent<PathComponent>(
        BezierPath::Through({Vec3(-2.5f, 0.0f, 0.0f), Vec3(0.0f, 0.5f, 0.0f), Vec3(2.5f, 0.0f, 0.0f)}, false));
    if (c.styled) {
        auto& style = track.AddComponent<MeshRenderer>(MeshShape::Custom, kBlue);
        style.meshId = "path-tube";
        style.visible = c.visible;
    }
    RunAndCapture(1);
    const Rgb mid = AtWorld(path.PointAtDistance(path.length() * 0.5f, EndOfPath::Stop));
    if (c.dominant == '0')
        EXPECT_TRUE(IsBackground(mid)) << Str(mid);
    else
        EXPECT_EQ(Dominant(mid), c.dominant) << Str(mid);
}

INSTANTIATE_TEST_SUITE_P(Styles, PathTube,
                         ::testing::Values(TubeCase{"DefaultColour", false, true, 'r'}, TubeCase{"StyledBlue", true, true, 'b'},
                                           TubeCase{"StyledHidden", true, false, '0'}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneRender, ParticleBurstShowsWhilePlayingAndLabelsFaceTheCamera) {
    AddCamera();
    GameObject& fx = GameObject::Create("Sparks");
    auto& marker = fx.AddComponent<ParticleMarker>("pop");
    GameObject& label = GameObject::Create("Label");
    label.transform().SetPosition(Vec3(0.0f, 0.0f, -2.0f));
    auto& text = label.AddComponent<WorldText>("");
    text.fontSize = 0.8f;

    RunAndCapture(1);
    const int empty = CountNear(kBackground, 3);
    EXPECT_EQ(empty, kWidth * kHeight);

    marker.Play();
    RunAndCapture(8);
    const Vec2 c = Project(Vec3(0.0f));
    int sparks = 0;
    for (int dy = -60; dy <= 60; ++dy)
        for (int dx = -60; dx <= 60; ++dx) sparks += !IsBackground(At(c + Vec2(dx, dy)));
    EXPECT_GT(sparks, 30);

    marker.Stop();
    text.set_text("+$25");
    RunAndCapture(1);
    const Vec2 l = Project(label.transform().position());
    int white = 0, total = 0;
    for (int dy = -40; dy <= 40; ++dy)
        for (int dx = -80; dx <= 80; ++dx) {
            const Rgb p = At(l + Vec2(dx, dy));
            white += p.r > 200 && p.g > 200 && p.b > 200;
        }
    total = kWidth * kHeight - CountNear(kBackground, 3);
    EXPECT_GT(white, 40);
    EXPECT_LE(total, white * 3);  // only the label is drawn: the sparks are gone
}

}  // namespace
}  // namespace pw::test
