// Shared set-up of the render tests: one offscreen window (SDL's offscreen driver, no display
// needed) for the whole program, and per test a runtime with a renderer hooked into its draw step,
// plus pixel lookups of the last frame at projected world points.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/render/render_module.h"
#include "engine/render/render_window.h"
#include "engine/render/renderer.h"
#include "engine/ui/camera.h"
#include "engine/ui/mesh_renderer.h"

namespace pw::test {

inline constexpr int kWidth = 270;
inline constexpr int kHeight = 480;

inline RenderWindow& SharedWindow() {
    static std::unique_ptr<RenderWindow> window = [] {
        WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.offscreen = true;
        std::string error;
        auto w = RenderWindow::Open(o, error);
        if (!w) throw std::runtime_error("no offscreen window: " + error);
        return w;
    }();
    return *window;
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};

class RenderFixture : public ::testing::Test {
protected:
    RenderFixture() {
        SharedWindow();
        Screen::SetSize(kWidth, kHeight);
        renderer = std::make_unique<Renderer>();
        // A flat background: wherever nothing is drawn the picture has exactly its colour.
        renderer->settings().backgroundShade = 0.0f;
        rt.Module<RenderModule>().Attach(renderer.get(), kWidth, kHeight);
    }
    ~RenderFixture() override { Screen::Reset(); }

    // A camera looking down at the origin from the front, as the game's camera does.
    Camera& AddCamera(Vec4 background = Vec4(0.1f, 0.1f, 0.1f, 1.0f)) {
        GameObject& go = GameObject::Create("Camera");
        go.transform().SetPosition(Vec3(0.0f, 6.0f, -6.0f));
        go.transform().SetLocalEulerAngles(Vec3(45.0f, 0.0f, 0.0f));
        auto& cam = go.AddComponent<Camera>();
        cam.backgroundColor = background;
        return cam;
    }
    GameObject& AddMesh(const char* name, MeshShape shape, Vec4 color, Vec3 position, Vec3 scale, const char* id = nullptr) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(position);
        go.transform().SetLocalScale(scale);
        auto& mr = go.AddComponent<MeshRenderer>(shape, color);
        if (id) mr.meshId = id;
        return go;
    }

    // Runs frames (each one drawn) and reads the last frame back.
    void RunAndCapture(int frames = 1) {
        rt.RunFrames(frames);
        pixels = Renderer::ReadPixels(kWidth, kHeight);
    }
    // The pixel at screen point p (bottom-left origin).
    Rgb At(Vec2 p) const {
        const int x = static_cast<int>(p.x), y = kHeight - 1 - static_cast<int>(p.y);
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return {-1, -1, -1};
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    Vec2 Project(const Vec3& world) const { return Vec2(renderer->camera().WorldToScreen(world, kWidth, kHeight)); }
    Rgb AtWorld(const Vec3& world) const { return At(Project(world)); }
    // Pixels whose colour is near `c` (each channel within tol).
    int CountNear(Rgb c, int tol) const {
        int n = 0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4)
            n += std::abs(pixels[i] - c.r) <= tol && std::abs(pixels[i + 1] - c.g) <= tol && std::abs(pixels[i + 2] - c.b) <= tol;
        return n;
    }

    Runtime rt;
    std::unique_ptr<Renderer> renderer;
    std::vector<uint8_t> pixels;
};

// Which colour channel stands out: 'r', 'g', 'b', or '-' when none leads by `margin`.
inline char Dominant(Rgb c, int margin = 40) {
    if (c.r > c.g + margin && c.r > c.b + margin) return 'r';
    if (c.g > c.r + margin && c.g > c.b + margin) return 'g';
    if (c.b > c.r + margin && c.b > c.g + margin) return 'b';
    return '-';
}

inline std::string Str(Rgb c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

}  // namespace pw::test
