// See demo_scene.h.
#include "engine/render/demo_scene.h"

#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/path/path_component.h"
#include "engine/ui/blend_shapes.h"
#include "engine/ui/button.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_renderer.h"
#include "engine/ui/particle_marker.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/world_text.h"

namespace pw {

namespace {
constexpr float kPi = 3.14159265358979f;

const Vec4 kKernelColor{0.98f, 0.74f, 0.22f, 1.0f};
const Vec4 kPoppedColor{1.0f, 0.97f, 0.86f, 1.0f};

// Turns the rod, carries the kernels round the plate, and swells and pops them in turn.
class DemoMachine final : public Component {
public:
    Ref<GameObject> rod;
    std::vector<Ref<GameObject>> kernels;
    // Both lists run parallel to kernels: BuildDemoScene appends to all three for each kernel, and
    // Update uses one index for them all, so their lengths must stay equal.
    std::vector<float> radius, phase;

    // Every pose is computed from the clock rather than from the previous frame, so the motion
    // does not drift with the frame rate. References that have become null are skipped.
    void Update() override {
        const float t = Time::time();
        if (GameObject* r = rod.get()) r->transform().SetLocalEulerAngles(Vec3(0.0f, t * 50.0f, 0.0f));
        for (size_t i = 0; i < kernels.size(); ++i) {
            GameObject* k = kernels[i].get();
            if (!k) continue;
            // Inner kernels circle faster: at radius 0.45 the speed is 0.5 / 0.85, about 0.59
            // radians a second, and at radius 2.6 it is about 0.17.
            const float angle = phase[i] + t * 0.5f / (0.4f + radius[i]);
            // One cycle lasts five seconds. The phase term shifts each kernel within it, so they
            // do not all pop together.
            const float life = std::fmod(t * 0.2f + phase[i] * 0.37f, 1.0f);  // 0..1 per kernel cycle
            const bool popped = life > 0.55f;
            // The shape weight climbs evenly from 0 to 35 while the kernel heats, then jumps to
            // 100 when it pops. At life 0.275, half way to popping, it is 17.5.
            const float weight = popped ? 100.0f : std::min(100.0f, life / 0.55f * 35.0f);
            const float size = DemoScene::kKernelDiameter * (popped ? 1.25f : 1.0f);
            // The centre is raised by half the size so that the kernel rests on the plate's
            // height, y = 0. Unpopped that is 0.08; popped, the size is 0.2 and the extra hop
            // gives 0.1 + 0.06 = 0.16.
            k->transform().SetPosition(Vec3(radius[i] * std::cos(angle), 0.5f * size + (popped ? 0.06f : 0.0f),
                                            radius[i] * std::sin(angle)));
            // The factor 57.3 turns the orbit angle from radians into the degrees used for
            // rotations.
            k->transform().SetLocalEulerAngles(Vec3(phase[i] * 40.0f, angle * 57.3f, 0.0f));
            k->transform().SetLocalScale(Vec3(size));
            if (auto* shapes = k->GetComponent<BlendShapes>()) shapes->SetBlendShapeWeight(0, weight);
            if (auto* mr = k->GetComponent<MeshRenderer>()) mr->color = popped ? kPoppedColor : kKernelColor;
        }
    }
};

// Rises and fades, then starts over: the floating income label.
class DemoFloat final : public Component {
public:
    Vec3 base{0.0f};
    // Update offsets from this saved position, not from the current one, so the rise does not add
    // up from frame to frame. The label must be placed before Start runs.
    void Start() override { base = transform().position(); }
    void Update() override {
        // A two-second cycle. Half way through, the label is 0.4 up and its alpha is still 1 -
        // 0.25 = 0.75, because the square delays most of the fade to the end.
        const float f = std::fmod(Time::time() * 0.5f, 1.0f);
        transform().SetPosition(base + Vec3(0.0f, f * 0.8f, 0.0f));
        if (auto* label = gameObject().GetComponent<WorldText>()) label->set_color(Vec4(1.0f, 0.9f, 0.3f, 1.0f - f * f));
    }
};

// Position and scale are local, so with a parent they are relative to it. A null meshId leaves the
// renderer's own default in place.
GameObject& Mesh(const char* name, MeshShape shape, const char* meshId, const Vec4& color, const Vec3& position,
                 const Vec3& scale, Transform* parent = nullptr) {
    GameObject& go = GameObject::Create(name, parent);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalScale(scale);
    auto& mr = go.AddComponent<MeshRenderer>(shape, color);
    if (meshId) mr.meshId = meshId;
    return go;
}

RectTransform& Rect(GameObject& go, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size, Vec2 pivot = Vec2(0.5f)) {
    auto& rt = go.AddComponent<RectTransform>();
    rt.set_anchorMin(anchorMin);
    rt.set_anchorMax(anchorMax);
    rt.set_anchoredPosition(position);
    rt.set_sizeDelta(size);
    rt.set_pivot(pivot);
    return rt;
}

// Stretches the text over the whole parent and centres it, so the parent's rectangle alone decides
// where it appears.
Text& Label(const char* name, Transform& parent, const std::string& text, float fontSize, Vec4 color) {
    GameObject& go = GameObject::Create(name, &parent);
    Rect(go, Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f));
    auto& t = go.AddComponent<Text>(text);
    t.fontSize = fontSize;
    t.alignH = TextAlignH::Center;
    t.alignV = TextAlignV::Middle;
    t.set_color(color);
    // The text covers its parent, so as a raycast target it could take the taps meant for a button
    // beneath it.
    t.raycastTarget = false;
    return t;
}

Button& MakeButton(const char* name, Transform& parent, Vec2 position, const std::string& caption, Vec4 color) {
    GameObject& go = GameObject::Create(name, &parent);
    Rect(go, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), position, Vec2(420.0f, 150.0f));
    auto& img = go.AddComponent<Image>("button");
    img.set_color(color);
    auto& b = go.AddComponent<Button>();
    // The graphic is the image on the button's own object, so the two belong to the same object.
    b.targetGraphic = &img;
    Label("Caption", go.transform(), caption, 54.0f, Vec4(1.0f));
    return b;
}

// Builds the canvas before its children, since each one is parented to it, and stores in the scene
// the widgets that callers may want to change later.
void BuildUi(DemoScene& scene) {
    GameObject& canvasGo = GameObject::Create("Canvas");
    canvasGo.AddComponent<RectTransform>();
    canvasGo.AddComponent<Canvas>();
    Transform& canvas = canvasGo.transform();

    GameObject& bar = GameObject::Create("TopBar", &canvas);
    // The anchors span the canvas width, so the width of -80 is relative to it and leaves a margin
    // of 40 on each side.
    Rect(bar, Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(0.0f, -40.0f), Vec2(-80.0f, 170.0f), Vec2(0.5f, 1.0f));
    bar.AddComponent<Image>("panel").set_color(Vec4(0.16f, 0.12f, 0.22f, 0.78f));
    scene.money = &Label("Money", bar.transform(), "$ 12,480", 84.0f, Vec4(1.0f, 0.88f, 0.35f, 1.0f));

    GameObject& track = GameObject::Create("Progress", &canvas);
    Rect(track, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -260.0f), Vec2(760.0f, 46.0f));
    track.AddComponent<Image>("bar").set_color(Vec4(0.12f, 0.1f, 0.16f, 0.6f));
    GameObject& fill = GameObject::Create("Fill", &track.transform());
    // Stretched over the track with 12 taken off each dimension, which leaves a border of 6 all
    // round.
    auto& fillRect = Rect(fill, Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(-12.0f));
    fill.AddComponent<Image>("bar").set_color(Vec4(0.45f, 0.9f, 0.45f, 1.0f));
    auto& slider = track.AddComponent<Slider>();
    // The slider only displays progress; the player cannot drag it.
    slider.interactable = false;
    slider.fillRect = &fillRect;
    slider.set_value(0.62f);
    scene.progress = &slider;
    Label("Level", track.transform(), "LEVEL 3", 34.0f, Vec4(1.0f));

    GameObject& hint = GameObject::Create("Hint", &canvas);
    Rect(hint, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 420.0f), Vec2(640.0f, 90.0f));
    hint.AddComponent<CanvasGroup>().set_alpha(0.85f);
    hint.AddComponent<Image>("pill").set_color(Vec4(0.1f, 0.08f, 0.14f, 0.55f));
    Label("HintText", hint.transform(), "Tap to heat up!", 46.0f, Vec4(1.0f));

    scene.speedButton = &MakeButton("SpeedButton", canvas, Vec2(-240.0f, 190.0f), "SPEED", Vec4(0.25f, 0.72f, 0.35f, 1.0f));
    scene.incomeButton = &MakeButton("IncomeButton", canvas, Vec2(240.0f, 190.0f), "INCOME", Vec4(0.95f, 0.55f, 0.15f, 1.0f));
    scene.incomeButton->interactable = false;
}
}  // namespace

// A count of zero or less skips the kernel loop, and with it the division by kernelCount, and
// gives a scene without kernels.
DemoScene BuildDemoScene(int kernelCount) {
    DemoScene scene;
    GameObject& cam = GameObject::Create("Main Camera");
    cam.transform().SetPosition(Vec3(0.0f, 8.6f, -8.4f));
    cam.transform().SetLocalEulerAngles(Vec3(43.0f, 0.0f, 0.0f));
    auto& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 60.0f;
    camera.backgroundColor = Vec4(0.99f, 0.86f, 0.62f, 1.0f);
    scene.camera = &cam;

    // The plate's diameter, 6, sizes the machine: the rod is scaled to 5.52 and the stand is 3.3
    // wide.
    const float d = 2.0f * DemoScene::kPlateRadius;
    scene.plate = &Mesh("Plate", MeshShape::Custom, "plate", Vec4(0.78f, 0.8f, 0.86f, 1.0f), Vec3(0.0f), Vec3(d));
    GameObject& base = Mesh("Stand", MeshShape::Cylinder, nullptr, Vec4(0.86f, 0.22f, 0.2f, 1.0f), Vec3(0.0f, -0.75f, 0.0f),
                            Vec3(d * 0.55f, 1.1f, d * 0.55f));
    (void)base;
    scene.rod = &Mesh("Rod", MeshShape::Custom, "rod", Vec4(0.9f, 0.25f, 0.22f, 1.0f), Vec3(0.0f), Vec3(d * 0.92f));

    auto& machine = scene.plate->AddComponent<DemoMachine>();
    machine.rod = scene.rod;
    // The golden angle, about 2.4 radians or 137.5 degrees. Stepping by it keeps successive
    // kernels from lining up in spokes.
    const float golden = kPi * (3.0f - std::sqrt(5.0f));
    for (int i = 0; i < kernelCount; ++i) {
        // Created at the origin; DemoMachine::Update moves each kernel to its orbit.
        GameObject& k = Mesh("Kernel", MeshShape::Sphere, nullptr, kKernelColor, Vec3(0.0f), Vec3(DemoScene::kKernelDiameter));
        k.AddComponent<BlendShapes>(1);
        // The square root spreads the kernels evenly over the area instead of crowding them at the
        // centre. With 220 of them the radius runs from about 0.56 to 2.70, inside the plate's
        // 3.0.
        const float r = 0.45f + (DemoScene::kPlateRadius - 0.75f) * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(kernelCount));
        machine.kernels.emplace_back(&k);
        machine.radius.push_back(r);
        machine.phase.push_back(static_cast<float>(i) * golden);
        // The machine's list drives the animation, while this one gives the caller access to the
        // same objects.
        scene.kernels.emplace_back(&k);
    }

    // Dispensers behind the plate, feeding it down a track.
    for (int i = 0; i < 3; ++i) {
        // Gives x = -2.4, 0 and 2.4, centred on the plate.
        const float x = -2.4f + 2.4f * static_cast<float>(i);
        GameObject& disp = Mesh("Dispenser", MeshShape::Custom, "dispenser", Vec4(0.95f, 0.3f, 0.25f, 1.0f),
                                Vec3(x, 1.7f, 4.2f), Vec3(1.4f));
        // As a child, the hopper inherits the dispenser's scale of 1.4, so its offset of 0.9 puts
        // it 1.26 above the dispenser's origin.
        Mesh("Hopper", MeshShape::Sphere, nullptr, kKernelColor, Vec3(0.0f, 0.9f, 0.0f), Vec3(0.7f, 0.25f, 0.7f), &disp.transform());
    }
    GameObject& track = GameObject::Create("Track");
    // The path starts just below the left dispenser's origin and ends above the plate, about 1.5
    // from its centre.
    track.AddComponent<PathComponent>(BezierPath::Through(
        {Vec3(-2.4f, 1.65f, 4.2f), Vec3(-2.5f, 1.2f, 3.2f), Vec3(-1.7f, 0.8f, 2.3f), Vec3(-0.7f, 0.45f, 1.3f)}, false));
    scene.track = &track;

    GameObject& sparks = GameObject::Create("Sparks");
    sparks.transform().SetPosition(Vec3(1.3f, 0.3f, -0.6f));
    sparks.transform().SetLocalScale(Vec3(1.6f));
    sparks.AddComponent<ParticleMarker>("pop").Play();

    GameObject& label = GameObject::Create("Income");
    label.transform().SetPosition(Vec3(-1.0f, 1.1f, -0.8f));
    label.AddComponent<WorldText>("+$25").fontSize = 0.5f;
    // Added once the label has its position, which DemoFloat::Start takes as the base of the rise.
    label.AddComponent<DemoFloat>();

    BuildUi(scene);
    return scene;
}

}  // namespace pw
