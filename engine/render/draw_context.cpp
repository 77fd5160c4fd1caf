// See draw_context.h.
#include "engine/render/draw_context.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"

namespace pw {

Vec3 CameraView::WorldToScreen(const Vec3& world, int width, int height) const {
    const Vec4 clip = viewProjection * Vec4(world, 1.0f);
    // At or behind the camera plane the division below would fail or mirror the point, so a
    // negative z marks it instead.
    if (clip.w <= 0.0f) return Vec3(-1.0f, -1.0f, -1.0f);
    const Vec3 ndc = Vec3(clip) / clip.w;
    // z carries clip.w, not the normalised depth. A point in the middle of a 1080 x 1920 view maps
    // to (540, 960).
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width), (ndc.y * 0.5f + 0.5f) * static_cast<float>(height), clip.w};
}

void FrameLists::Clear() {
    // Meshes unused last frame leave the map: a mesh a drawer has since freed is never looked at.
    for (auto it = opaque.begin(); it != opaque.end();) {
        if (it->second.empty()) {
            it = opaque.erase(it);
        } else {
            // Emptying the vector keeps its memory for this frame's instances.
            it->second.clear();
            ++it;
        }
    }
    transparent.clear();
    shadows.clear();
    worldSprites.clear();
    tints.clear();
    fills.clear();
    hidden.clear();
}

void DrawContext::AddMesh(GpuMesh& mesh, const MeshInstance& instance) {
    // Nearly solid instances are grouped by mesh for instanced drawing; those with zero alpha or
    // less are dropped.
    if (instance.color.w >= 0.999f) {
        lists.opaque[&mesh].push_back(instance);
    } else if (instance.color.w > 0.0f) {
        const Vec3 p(instance.model[3]);
        // Depth is measured along the view direction from the model's translation, not as
        // straight-line distance.
        lists.transparent.push_back({&mesh, instance, glm::dot(p - camera.position, camera.forward)});
    }
}

void DrawContext::AddBillboard(const Vec3& center, Vec2 halfSize, SpriteQuad style) {
    const Vec3 r = camera.right * halfSize.x, u = camera.up * halfSize.y;
    // The corners run bottom left, top left, top right, bottom right, seen from the camera.
    style.corners[0] = center - r - u;
    style.corners[1] = center - r + u;
    style.corners[2] = center + r + u;
    style.corners[3] = center + r - u;
    lists.worldSprites.push_back(style);
}

SpriteQuad UiDrawContext::QuadOf(const RectTransform& rect) const {
    Vec2 c[4];
    rect.GetScreenCorners(c);
    SpriteQuad q;
    for (int k = 0; k < 4; ++k) q.corners[k] = Vec3(c[k], 0.0f);
    // Measured along the edges, so a rotated rectangle keeps its true size.
    q.halfSize = Vec2(glm::length(c[2] - c[1]), glm::length(c[1] - c[0])) * 0.5f;
    return q;
}

Vec4 UiDrawContext::ColorOf(const Graphic& graphic) const {
    if (lists.hidden.count(&graphic)) return Vec4(0.0f);
    Vec4 color = graphic.color();
    if (auto it = lists.tints.find(&graphic); it != lists.tints.end()) color *= it->second;
    color.w *= GroupStateOf(graphic.gameObject()).alpha;
    return color;
}

Vec4 UiDrawContext::ClipOf(const GameObject& object) const {
    // Practically unbounded, so an object outside any scroll view is not clipped.
    Vec4 clip(-1e9f, -1e9f, 1e9f, 1e9f);
    // The walk starts at the parent, so a scroll view does not clip its own graphic.
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        const GameObject& up = t->gameObject();
        const ScrollView* sv = up.GetComponent<ScrollView>();
        const RectTransform* viewport = up.GetComponent<RectTransform>();
        if (!sv || !sv->isActiveAndEnabled() || !viewport) continue;
        Vec2 c[4];
        viewport->GetScreenCorners(c);
        Vec2 lo = c[0], hi = c[0];
        // A rotated viewport clips to its upright bounding box.
        for (const Vec2& p : c) lo = glm::min(lo, p), hi = glm::max(hi, p);
        lo *= framebufferScale;
        hi *= framebufferScale;
        // Nested views intersect: x ranges 0 to 100 and 50 to 200 leave 50 to 100.
        clip = Vec4(std::max(clip.x, lo.x), std::max(clip.y, lo.y), std::min(clip.z, hi.x), std::min(clip.w, hi.y));
    }
    return clip;
}

}  // namespace pw
