// See mesh_drawer.h.
#include "engine/render/drawers/mesh_drawer.h"

#include "engine/core/game_object.h"
#include "engine/platform/log.h"
#include "engine/render/mesh_library.h"
#include "engine/ui/blend_shapes.h"
#include "engine/ui/mesh_renderer.h"

namespace pw {

// Turns a visible MeshRenderer into one instance of a library mesh, and, if the mesh entry asks
// for it, a flat round quad in the shadow list. The mesh is looked up by shape and id, then
// uploaded and queued with the object's matrix, colour and morph weight. An id that is not found
// draws nothing and is logged the first time only.
void MeshDrawer::Collect(const Component& component, DrawContext& context) {
    const auto& mr = static_cast<const MeshRenderer&>(component);
    if (!mr.visible) return;
    // This id only marks the object for PathDrawer, which draws the tube itself and takes its
    // colour from this renderer.
    if (mr.shape == MeshShape::Custom && mr.meshId == kPathTubeMeshId) return;
    MeshEntry* entry = context.meshes.Find(mr.shape, mr.meshId);
    if (!entry) {
        if (warned_.insert(mr.meshId).second)
            Log::Warning("render: no mesh named '" + mr.meshId + "' (object '" + mr.gameObject().name() + "')");
        return;
    }
    MeshInstance inst;
    const Transform& t = mr.transform();
    inst.model = t.localToWorld();
    inst.color = mr.color;
    // Weights are in percent, so 50 becomes a morph of 0.5; only shape 0 is used.
    if (const BlendShapes* shapes = mr.gameObject().GetComponent<BlendShapes>())
        inst.morph = shapes->GetBlendShapeWeight(0) / 100.0f;
    context.AddMesh(context.meshes.Upload(*entry), inst);

    if (entry->blobShadow) {
        const Vec3 scale = t.lossyScale();
        const float radius = entry->shadowRadius * std::max(std::abs(scale.x), std::abs(scale.z));
        const Vec3 light = glm::normalize(context.settings.lightDirection);
        const float drop = context.settings.shadowDrop * radius;
        // Slid along the light's horizontal travel, as a real shadow would fall.
        Vec3 center = t.position() - Vec3(0.0f, drop, 0.0f);
        // A light of (0.6, -0.8, 0) and a drop of 0.4 move the centre by 0.3 along x. The
        // threshold keeps a nearly level light from throwing the shadow far off or dividing by
        // zero.
        if (light.y < -0.2f) center += Vec3(light.x, 0.0f, light.z) * (drop / -light.y);
        SpriteQuad q;
        q.corners[0] = center + Vec3(-radius, 0, -radius);
        q.corners[1] = center + Vec3(-radius, 0, radius);
        q.corners[2] = center + Vec3(radius, 0, radius);
        q.corners[3] = center + Vec3(radius, 0, -radius);
        q.halfSize = Vec2(1.0f);
        q.cornerRadius = 1.0f;
        q.edge = 0.05f;
        q.soft = true;
        q.color = Vec4(0.05f, 0.04f, 0.08f, context.settings.shadowStrength);
        context.lists.shadows.push_back(q);
    }
}

}  // namespace pw
