// See mesh_data.h.
#include "engine/render/mesh_data.h"

#include <algorithm>
#include <cmath>

namespace pw {

namespace {
// Builds indexed triangle meshes from a few generators that add to one vertex list and one index
// list. A lathe turns a profile into rings of vertices and stitches neighbouring rings with quads;
// composite shapes join several lathes, or transformed copies of simpler meshes through Append.
// Each part offsets its indices by the vertex count at its start, so adding a part leaves the
// earlier ones intact. The puff blend shape is computed from finished positions, so it has to come
// after the vertices.
constexpr float kPi = 3.14159265358979f;

// Normals under a transform with non-uniform scale: the cofactor matrix (inverse transpose up to
// a factor, which normalising removes).
Vec3 TransformNormal(const Mat4& m, const Vec3& n) {
    const Vec3 c0(m[0]), c1(m[1]), c2(m[2]);
    // Built from cross products, so no inverse is needed, even where an axis is scaled to zero.
    // With scale (2, 1, 1) this is diag(1, 2, 2): a normal along (1, 1, 0) becomes (1, 2, 0),
    // tilting away from the stretched axis.
    const glm::mat3 cof(glm::cross(c1, c2), glm::cross(c2, c0), glm::cross(c0, c1));
    const Vec3 r = cof * n;
    const float len = glm::length(r);
    return len > 0.0f ? r / len : n;
}

void AddQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // a b c d counter-clockwise
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}
}  // namespace

void MeshData::Append(const MeshData& other, const Mat4& transform) {
    // Taken before any vertex is added: with 24 vertices present, index 5 of the other mesh
    // becomes 29.
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    const glm::mat3 linear(transform);
    for (const MeshVertex& v : other.vertices) {
        MeshVertex t;
        t.position = Vec3(transform * Vec4(v.position, 1.0f));
        t.normal = TransformNormal(transform, v.normal);
        // A delta is a difference of two positions, so the translation cancels out and just the
        // linear part applies.
        t.morph = linear * v.morph;
        vertices.push_back(t);
    }
    for (uint32_t i : other.indices) indices.push_back(base + i);
    // A mirroring transform turns the winding inside out: flip it back.
    if (glm::determinant(linear) < 0.0f)
        for (size_t i = indices.size() - other.indices.size(); i + 2 < indices.size(); i += 3)
            std::swap(indices[i + 1], indices[i + 2]);
}

void MeshData::AppendLathe(const std::vector<Vec2>& profile, int slices, bool smooth) {
    if (profile.size() < 2 || slices < 3) return;
    // Turns the step a quarter turn clockwise in the (radius, height) plane, so the profile's
    // direction decides the facing: a step up faces away from the axis, a step down towards it, a
    // step inwards faces up and a step outwards faces down. Repeated points fall back to up.
    auto segmentNormal = [&](size_t j) {
        const Vec2 d = profile[j + 1] - profile[j];
        const Vec2 n(d.y, -d.x);
        const float len = glm::length(n);
        return len > 0.0f ? n / len : Vec2(0.0f, 1.0f);
    };
    auto emitRing = [&](Vec2 p, Vec2 n) {
        const uint32_t first = static_cast<uint32_t>(vertices.size());
        // One vertex more than there are slices: the last repeats the first one's place, so stitch
        // can use k + 1 without wrapping round. Angle 0 lies on +z, a quarter turn on +x.
        for (int i = 0; i <= slices; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(slices);
            const float s = std::sin(a), c = std::cos(a);
            vertices.push_back({Vec3(p.x * s, p.y, p.x * c), glm::normalize(Vec3(n.x * s, n.y, n.x * c))});
        }
        return first;
    };
    // Takes the first indices of two rings from emitRing. Where a ring has radius 0, one triangle
    // of each quad collapses, which closes a pole without a special case.
    auto stitch = [&](uint32_t lower, uint32_t upper) {
        for (int i = 0; i < slices; ++i) {
            const uint32_t k = static_cast<uint32_t>(i);
            AddQuad(*this, lower + k, lower + k + 1, upper + k + 1, upper + k);
        }
    };
    if (smooth) {
        std::vector<uint32_t> rings;
        for (size_t j = 0; j < profile.size(); ++j) {
            // Sums the unit normals of the steps on either side; an end point has just one. If two
            // cancel, where the profile doubles back, the normal is straight up.
            Vec2 n(0.0f);
            if (j > 0) n += segmentNormal(j - 1);
            if (j + 1 < profile.size()) n += segmentNormal(j);
            rings.push_back(emitRing(profile[j], glm::length(n) > 0.0f ? glm::normalize(n) : Vec2(0, 1)));
        }
        for (size_t j = 0; j + 1 < rings.size(); ++j) stitch(rings[j], rings[j + 1]);
    } else {
        // Each step emits two rings of its own, so a point shared by two steps gets two normals
        // and the edge stays sharp.
        for (size_t j = 0; j + 1 < profile.size(); ++j) {
            const Vec2 n = segmentNormal(j);
            const uint32_t lower = emitRing(profile[j], n);
            stitch(lower, emitRing(profile[j + 1], n));
        }
    }
}

void MeshData::SetPuffMorph(float growth) {
    // A handful of fixed lobe directions: every piece puffs the same way, the instance's own
    // rotation makes them look different.
    static const Vec3 lobes[] = {{0.8f, 0.5f, 0.2f}, {-0.6f, 0.6f, -0.5f}, {0.1f, -0.7f, 0.7f}, {-0.7f, -0.3f, 0.6f},
                                 {0.5f, -0.4f, -0.8f}, {0.0f, 1.0f, 0.1f}, {-0.2f, 0.1f, -1.0f}, {1.0f, -0.2f, -0.1f}};
    for (MeshVertex& v : vertices) {
        const float len = glm::length(v.position);
        if (len <= 0.0f) continue;
        const Vec3 dir = v.position / len;
        float bump = 0.0f;
        // The strongest lobe wins instead of all adding up, which keeps bump within 0 to 1. The
        // fourth power narrows the lobes: 60 degrees off an axis, a cosine of 0.5 leaves 0.0625.
        for (const Vec3& l : lobes) bump = std::max(bump, std::pow(std::max(0.0f, glm::dot(dir, glm::normalize(l))), 4.0f));
        // With growth 1 the distance is multiplied by 1.45 where bump is 0 and by 2.2 at a lobe's
        // centre, so a radius of 0.5 ends between 0.725 and 1.1.
        const float target = len * (1.0f + growth * (0.45f + 0.75f * bump));
        v.morph = dir * (target - len);
    }
}

namespace meshes {

MeshData Sphere(int slices, int stacks) {
    std::vector<Vec2> profile;
    for (int j = 0; j <= stacks; ++j) {
        const float phi = kPi * static_cast<float>(j) / static_cast<float>(stacks);
        profile.emplace_back(0.5f * std::sin(phi), -0.5f * std::cos(phi));
    }
    MeshData m;
    m.AppendLathe(profile, slices, true);
    // The direction from the centre is the exact normal; the lathe's averages tilt at the poles,
    // where just one step contributes.
    for (MeshVertex& v : m.vertices) v.normal = glm::normalize(v.position);
    m.SetPuffMorph(1.0f);
    return m;
}

MeshData Box() {
    MeshData m;
    const Vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // The helper must not be parallel to n, or the cross product would be zero; the faces
        // along y therefore use z.
        const Vec3 helper = std::abs(n.y) > 0.5f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
        const Vec3 u = glm::cross(helper, n);  // u x v = n
        const Vec3 v = glm::cross(n, u);
        const Vec3 c = 0.5f * n;
        const uint32_t base = static_cast<uint32_t>(m.vertices.size());
        // Four vertices per face, because a corner shared by three faces could not hold three
        // normals. For n = (0, 0, 1), u is +x and v is +y.
        m.vertices.push_back({c - 0.5f * u - 0.5f * v, n});
        m.vertices.push_back({c + 0.5f * u - 0.5f * v, n});
        m.vertices.push_back({c + 0.5f * u + 0.5f * v, n});
        m.vertices.push_back({c - 0.5f * u + 0.5f * v, n});
        AddQuad(m, base, base + 1, base + 2, base + 3);
    }
    return m;
}

MeshData Cylinder(int slices) {
    MeshData m;
    m.AppendLathe({{0.0f, -0.5f}, {0.5f, -0.5f}}, slices, false);
    m.AppendLathe({{0.5f, -0.5f}, {0.5f, 0.5f}}, slices, false);
    m.AppendLathe({{0.5f, 0.5f}, {0.0f, 0.5f}}, slices, false);
    return m;
}

MeshData Capsule(int slices) {
    std::vector<Vec2> profile;
    // Each cap gets half + 1 points. The straight side needs none: it is the step from the lower
    // cap's end (0.5, -0.5) to the upper cap's start (0.5, 0.5).
    const int half = slices / 2;
    for (int j = 0; j <= half; ++j) {
        const float phi = 0.5f * kPi * static_cast<float>(j) / static_cast<float>(half);
        profile.emplace_back(0.5f * std::sin(phi), -0.5f - 0.5f * std::cos(phi));
    }
    for (int j = 0; j <= half; ++j) {
        const float phi = 0.5f * kPi * static_cast<float>(j) / static_cast<float>(half);
        profile.emplace_back(0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi));
    }
    MeshData m;
    m.AppendLathe(profile, slices, true);
    return m;
}

MeshData Disc(int slices) {
    MeshData m;
    m.AppendLathe({{0.5f, 0.0f}, {0.0f, 0.0f}}, slices, false);
    m.AppendLathe({{0.0f, 0.0f}, {0.5f, 0.0f}}, slices, false);
    return m;
}

MeshData Plate() {
    MeshData m;
    const int slices = 64;
    // The profiles trace the cross-section as one path: underside outwards, outer wall up, rim
    // inwards, inner wall down, floor inwards. Separate calls share no rings, so the surface
    // creases where they meet, while the smooth ones round their small bevels.
    m.AppendLathe({{0.0f, -0.06f}, {0.49f, -0.06f}}, slices, false);
    m.AppendLathe({{0.49f, -0.06f}, {0.5f, -0.05f}, {0.5f, 0.09f}, {0.49f, 0.1f}}, slices, true);
    m.AppendLathe({{0.49f, 0.1f}, {0.47f, 0.1f}}, slices, false);
    m.AppendLathe({{0.47f, 0.1f}, {0.465f, 0.09f}, {0.465f, 0.01f}, {0.455f, 0.0f}}, slices, true);
    m.AppendLathe({{0.455f, 0.0f}, {0.0f, 0.0f}}, slices, false);
    return m;
}

MeshData Rod() {
    MeshData m;
    const MeshData cyl = Cylinder(24);
    // The scale applies before the translation, so offsets are in final units: height 0.06 centred
    // at 0.03 spans 0 to 0.06.
    m.Append(cyl, glm::scale(glm::translate(Mat4(1.0f), Vec3(0, 0.03f, 0)), Vec3(0.08f, 0.06f, 0.08f)));
    m.Append(Sphere(16, 10), glm::scale(glm::translate(Mat4(1.0f), Vec3(0, 0.06f, 0)), Vec3(0.07f)));
    m.Append(Box(), glm::scale(glm::translate(Mat4(1.0f), Vec3(0, 0.02f, 0)), Vec3(1.0f, 0.04f, 0.03f)));
    for (float x : {-0.5f, 0.5f})
        m.Append(cyl, glm::scale(glm::translate(Mat4(1.0f), Vec3(x, 0.02f, 0)), Vec3(0.04f, 0.04f, 0.04f)));
    // The sphere brought its puff deltas along through Append; clearing them keeps the rod rigid
    // at any weight.
    for (MeshVertex& v : m.vertices) v.morph = Vec3(0.0f);
    return m;
}

MeshData Dispenser() {
    MeshData m;
    const int slices = 32;
    // Starts at radius 0.05 rather than 0, which leaves the spout open; the last profile comes
    // back down the inside to the same radius.
    m.AppendLathe({{0.05f, 0.0f}, {0.08f, 0.0f}}, slices, false);
    m.AppendLathe({{0.08f, 0.0f}, {0.08f, 0.3f}, {0.5f, 0.98f}, {0.5f, 1.0f}}, slices, true);
    m.AppendLathe({{0.5f, 1.0f}, {0.46f, 1.0f}}, slices, false);
    m.AppendLathe({{0.46f, 1.0f}, {0.46f, 0.98f}, {0.05f, 0.32f}, {0.05f, 0.0f}}, slices, true);
    return m;
}

MeshData Track() {
    MeshData m;
    const int steps = 16;
    const float thick = 0.05f;
    // Cross-sections at both ends; the inner face looks into the chute, the outer one away.
    for (int side = 0; side < 2; ++side) {
        const float r = side == 0 ? 0.5f - thick : 0.5f;
        const uint32_t base = static_cast<uint32_t>(m.vertices.size());
        for (int i = 0; i <= steps; ++i) {
            const float phi = kPi * static_cast<float>(i) / static_cast<float>(steps);
            const Vec3 radial(std::cos(phi), -std::sin(phi), 0.0f);
            const Vec3 n = side == 0 ? -radial : radial;
            for (float z : {-0.5f, 0.5f}) m.vertices.push_back({Vec3(r * radial.x, r * radial.y, z), n});
        }
        for (int i = 0; i < steps; ++i) {
            // Each step pushed two vertices, z = -0.5 then 0.5, so step 3 uses base + 6 to base +
            // 9.
            const uint32_t a = base + 2 * static_cast<uint32_t>(i);
            if (side == 0)
                AddQuad(m, a, a + 1, a + 3, a + 2);
            else
                AddQuad(m, a, a + 2, a + 3, a + 1);
        }
    }
    // The two lips along the top edges.
    const MeshData box = Box();
    // Centred at 0.475 either way and 0.05 wide, each lip covers the gap between the radii 0.45
    // and 0.5.
    for (float x : {-0.5f + 0.5f * thick, 0.5f - 0.5f * thick})
        m.Append(box, glm::scale(glm::translate(Mat4(1.0f), Vec3(x, 0.0f, 0.0f)), Vec3(thick, 0.02f, 1.0f)));
    return m;
}

MeshData OpenBox() {
    MeshData m;
    const MeshData box = Box();
    const float t = 0.05f;
    m.Append(box, glm::scale(glm::translate(Mat4(1.0f), Vec3(0, 0.5f * t, 0)), Vec3(1.0f, t, 1.0f)));
    for (float s : {-1.0f, 1.0f}) {
        // Walls are inset by half their thickness, so the outer faces land at 0.475 + 0.025 = 0.5.
        m.Append(box, glm::scale(glm::translate(Mat4(1.0f), Vec3(s * (0.5f - 0.5f * t), 0.5f, 0)), Vec3(t, 1.0f, 1.0f)));
        m.Append(box, glm::scale(glm::translate(Mat4(1.0f), Vec3(0, 0.5f, s * (0.5f - 0.5f * t))), Vec3(1.0f, 1.0f, t)));
    }
    return m;
}

MeshData Tube(const std::vector<Vec3>& points, float radius, int sides) {
    MeshData m;
    if (points.size() < 2 || sides < 3) return m;
    Vec3 tangent = glm::normalize(points[1] - points[0]);
    // Any direction across the tube will do to start with; a nearly vertical tangent switches to
    // the x axis to avoid a vanishing cross product.
    Vec3 normal = std::abs(tangent.y) < 0.9f ? glm::normalize(glm::cross(tangent, Vec3(0, 1, 0)))
                                             : glm::normalize(glm::cross(tangent, Vec3(1, 0, 0)));
    for (size_t j = 0; j < points.size(); ++j) {
        Vec3 t = j + 1 < points.size() ? points[j + 1] - points[j] : points[j] - points[j - 1];
        // Inner points take the direction between their two neighbours, so a ring at a bend is
        // tilted between both segments.
        if (j > 0 && j + 1 < points.size()) t = points[j + 1] - points[j - 1];
        if (glm::length(t) > 0.0f) t = glm::normalize(t);
        // Parallel transport: turn the previous frame by the rotation from the old tangent to the new.
        normal = glm::normalize(normal - t * glm::dot(normal, t));
        tangent = t;
        const Vec3 binormal = glm::cross(tangent, normal);
        for (int i = 0; i <= sides; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
            const Vec3 n = std::cos(a) * normal + std::sin(a) * binormal;
            m.vertices.push_back({points[j] + radius * n, n});
        }
    }
    const uint32_t ring = static_cast<uint32_t>(sides + 1);
    for (uint32_t j = 0; j + 1 < points.size(); ++j)
        for (uint32_t i = 0; i < static_cast<uint32_t>(sides); ++i) {
            // Rings hold sides + 1 vertices: with 10 sides, j = 2 and i = 3 give a = 25 and b =
            // 36.
            const uint32_t a = j * ring + i, b = (j + 1) * ring + i;
            AddQuad(m, a, a + 1, b + 1, b);
        }
    return m;
}

}  // namespace meshes
}  // namespace pw
