// What drawers see while a frame is put together: the camera, the shared resources, and the
// frame's lists that the renderer's core then draws (instanced meshes, transparent meshes, blob
// shadows, world-space sprites, and the UI state that scene components impose on graphics).
#pragma once

#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_batch.h"

namespace pw {

class Graphic;
class GameObject;
class MeshLibrary;
class RectTransform;
class TextCache;

struct CameraView {
    Mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    Vec3 position{0.0f}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    Vec4 background{0.19f, 0.3f, 0.47f, 1.0f};
    // Screen pixels (bottom-left origin) of a world point; z < 0 behind the camera.
    Vec3 WorldToScreen(const Vec3& world, int width, int height) const;
};

struct FrameLists {
    struct Transparent {
        GpuMesh* mesh;
        MeshInstance instance;
        float depth;
    };
    std::map<GpuMesh*, std::vector<MeshInstance>> opaque;
    std::vector<Transparent> transparent;
    std::vector<SpriteQuad> shadows;       // flat on the ground, under the scene
    std::vector<SpriteQuad> worldSprites;  // sparks, labels: over the scene, depth-tested
    // UI state from scene components, read by the graphic drawers.
    std::unordered_map<const Graphic*, Vec4> tints;          // multiplied into the colour
    std::unordered_map<const RectTransform*, float> fills;   // a slider's fill: fraction of the width
    std::unordered_set<const Graphic*> hidden;               // not drawn this frame

    void Clear();
};

struct DrawContext {
    FrameLists& lists;
    MeshLibrary& meshes;
    TextCache& text;
    const CameraView& camera;
    const RenderSettings& settings;
    double realtime;  // seconds, the runtime's unscaled clock: effects keep moving in a pause
    int width, height;

    void AddMesh(GpuMesh& mesh, const MeshInstance& instance);
    // A quad facing the camera, centred on `center`, `halfSize` in world units.
    void AddBillboard(const Vec3& center, Vec2 halfSize, SpriteQuad style);
};

// What the UI graphic drawers see: the UI batch, the text cache and the frame's UI state.
struct UiDrawContext {
    SpriteBatch& batch;
    TextCache& text;
    const FrameLists& lists;
    int width, height;         // the screen, in the UI's pixels (Screen::Width / Height)
    Vec2 framebufferScale{1.0f};  // framebuffer pixels per UI pixel

    // The quad of a rectangle as laid out on screen, its local units in pixels.
    SpriteQuad QuadOf(const RectTransform& rect) const;
    // The colour of `graphic` with tints and canvas-group alpha applied; its alpha 0 means skip.
    Vec4 ColorOf(const Graphic& graphic) const;
    // The clip rectangle of the scroll views around `object` (framebuffer pixels).
    Vec4 ClipOf(const GameObject& object) const;
};

}  // namespace pw
