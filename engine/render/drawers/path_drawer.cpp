// See path_drawer.h.
#include "engine/render/drawers/path_drawer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/path/path_component.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_library.h"
#include "engine/ui/mesh_renderer.h"

namespace pw {

// Keeps one tube mesh per path component and queues it each frame with the object's matrix. The
// path is sampled at even distances and the points are swept into a tube, which is rebuilt only
// when the path's version or the local radius changes. EndFrame drops the tubes of components that
// were not collected since the last call.
void PathDrawer::Collect(const Component& component, DrawContext& context) {
    const auto& pc = static_cast<const PathComponent&>(component);
    const BezierPath& path = pc.path();
    if (path.length() <= 0.0f) return;
    Vec4 color = context.settings.tubeColor;
    for (const MeshRenderer* mr : pc.gameObject().GetComponents<MeshRenderer>()) {
        if (mr->shape == MeshShape::Custom && mr->meshId == kPathTubeMeshId) {
            // Leaving before the cache entry is marked as seen also lets EndFrame free the tube
            // while it is hidden.
            if (!mr->visible || !mr->isActiveAndEnabled()) return;
            color = mr->color;
        }
    }
    const Transform& t = pc.transform();
    const Vec3 scale = t.lossyScale();
    const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z), 1e-6f});
    // The matrix scales the tube up again: a tubeRadius of 0.1 on an object scaled by 2 is built
    // as 0.05. The floor of 1e-6 above avoids a division by zero.
    const float radius = context.settings.tubeRadius / s;  // a tube of the same thickness on any track
    Cached& c = tubes_[pc.id()];
    c.seen = true;
    if (!c.mesh || c.version != pc.version() || c.radius != radius) {
        // One segment gets 24 steps, and the cap of 600 is reached at 25 segments.
        const int steps = std::clamp(path.segmentCount() * 24, 16, 600);
        std::vector<Vec3> points;
        points.reserve(static_cast<size_t>(steps) + 1);
        for (int i = 0; i <= steps; ++i)
            points.push_back(path.PointAtDistance(path.length() * static_cast<float>(i) / static_cast<float>(steps), EndOfPath::Stop));
        // Makes the ends meet exactly, without a gap from rounding.
        if (path.closed()) points.back() = points.front();
        c.mesh = std::make_unique<GpuMesh>(meshes::Tube(points, radius, 12));
        c.version = pc.version();
        c.radius = radius;
    }
    MeshInstance inst;
    inst.model = t.localToWorld();
    inst.color = color;
    context.AddMesh(*c.mesh, inst);
}

void PathDrawer::EndFrame() {
    for (auto it = tubes_.begin(); it != tubes_.end();) {
        if (!it->second.seen) {
            it = tubes_.erase(it);
        } else {
            it->second.seen = false;
            ++it;
        }
    }
}

}  // namespace pw
