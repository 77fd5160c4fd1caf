// Triangle meshes on the CPU side and the builders of the renderer's shapes.
//
// The unit shapes that MeshRenderer names, all centred on the origin and scaled by the object's
// transform: sphere of diameter 1; box 1 x 1 x 1; cylinder of diameter 1 and height 1 along y;
// capsule of diameter 1 and height 2 along y; disc of diameter 1 facing +y (both sides drawn).
// Winding is counter-clockwise seen from outside, normals point out.
//
// Every vertex also carries a morph delta (one blend shape): the position at full weight is
// position + delta. The sphere's blend shape is a popped, lumpy puff of about twice its size, so
// a kernel that swells and a piece that puffs are both a sphere with a weight. Shapes without a
// blend shape have zero deltas.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace pw {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec3 morph{0.0f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    // Appends another mesh moved by `transform` (normals follow; non-uniform scale allowed).
    void Append(const MeshData& other, const Mat4& transform = Mat4(1.0f));
    // A surface of revolution about y through the (radius, height) profile points, bottom to top.
    // Smooth: normals averaged along the profile; otherwise each profile step is flat (creased).
    void AppendLathe(const std::vector<Vec2>& profile, int slices, bool smooth);
    // Sets the blend shape of every vertex to a lumpy puff around the origin.
    void SetPuffMorph(float growth);
};

namespace meshes {
MeshData Sphere(int slices = 12, int stacks = 8);
MeshData Box();
MeshData Cylinder(int slices = 28);
MeshData Capsule(int slices = 20);
MeshData Disc(int slices = 40);

// Composite meshes of the machine, each of unit size (scale them with the transform):
// plate: a shallow round tray of diameter 1 whose floor's top is at y = 0, with a rim 0.1 high;
MeshData Plate();
// rod: a hub of diameter 0.08 with an arm along x of length 1, at y = 0 to 0.04;
MeshData Rod();
// dispenser: a funnel (mouth diameter 1 at y = 1) on a short spout ending at y = 0;
MeshData Dispenser();
// track: a half-pipe chute of width 1 along z from -0.5 to 0.5, open at the top;
MeshData Track();
// box: an open-topped bin 1 x 1 x 1 standing on y = 0.
MeshData OpenBox();
// A tube of `radius` along the polyline (open ends), its rings turned by parallel transport so it
// never twists.
MeshData Tube(const std::vector<Vec3>& points, float radius, int sides = 10);
}  // namespace meshes

}  // namespace pw
