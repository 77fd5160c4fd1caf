// The renderer's core: draws one frame of the running scene into the current framebuffer.
//
// A frame: find the camera (the first live Camera; a default view when there is none), walk the
// live components of the scene once, handing each to the drawer of its type (drawer.h), then draw
// the lists: opaque meshes instanced by mesh, blob shadows, transparent meshes back to front,
// world sprites, and finally the UI canvases in their draw order. The scene is drawn into a
// multisampled framebuffer and resolved into the window's. At a scene scale below 1
// (RenderSettings::sceneScale) the scene goes into a smaller framebuffer without multisampling,
// stretched into the window's, and the UI is drawn over it at the window's pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/draw_context.h"
#include "engine/render/drawer.h"
#include "engine/render/mesh_library.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/text_cache.h"

namespace pw {

class Runtime;
class Shader;

class Renderer {
public:
    // Needs a current OpenGL 3.3 context, which must outlive the renderer.
    explicit Renderer(RenderSettings settings = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    RenderSettings& settings() { return settings_; }
    const RenderSettings& settings() const { return settings_; }
    DrawerRegistry& drawers() { return drawers_; }
    MeshLibrary& meshes() { return meshes_; }
    TextCache& text() { return text_; }

    // The largest width and height the driver can draw into (its render-buffer and viewport
    // limits); needs the current context.
    static int MaxTargetSide();

    // Draws the runtime's scene at width x height pixels into framebuffer 0.
    void Render(Runtime& runtime, int width, int height);
    // The camera of the last frame (tests project objects with it).
    const CameraView& camera() const { return camera_; }
    // What the last frame drew, for tests and the benchmark.
    struct Stats {
        int meshDraws = 0;   // instanced draw calls
        int instances = 0;
        int uiQuads = 0;
        int sceneWidth = 0, sceneHeight = 0;  // the pixels the scene was drawn at
    };
    const Stats& stats() const { return stats_; }

    // Pixels of framebuffer 0, RGBA rows from the top.
    static std::vector<uint8_t> ReadPixels(int width, int height);

private:
    void SetUpCamera(Runtime& runtime, int width, int height);
    void EnsureTargets(int width, int height, bool multisample);
    void DrawBackground();
    void DrawScene();
    void DrawUi(Runtime& runtime, int width, int height);

    RenderSettings settings_;
    DrawerRegistry drawers_;
    MeshLibrary meshes_;
    TextCache text_;
    SpriteBatch sprites_;
    std::unique_ptr<Shader> meshShader_;
    FrameLists lists_;
    CameraView camera_;
    Stats stats_;
    unsigned fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    int fboWidth_ = 0, fboHeight_ = 0, samples_ = 0;
    bool noMultisample_ = false;
};

}  // namespace pw
