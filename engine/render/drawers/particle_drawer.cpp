// See particle_drawer.h.
#include "engine/render/drawers/particle_drawer.h"

#include <cmath>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/ui/particle_marker.h"

namespace pw {

namespace {
// A fixed scatter, not the game's random numbers: drawing must not disturb the game's sequence.
float Hash(uint32_t x) {
    // Mixes the bits so that neighbouring seeds give unrelated results, then keeps 24 bits, which
    // a float holds exactly, for a value from 0 to 1 inclusive.
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return static_cast<float>(x & 0xffffff) / static_cast<float>(0xffffff);
}

Vec4 EffectColor(const std::string& effect, int spark) {
    // Warm, saturated sparks: they must stand out against cream popcorn and a steel plate.
    static const Vec4 palettes[][2] = {
        {{1.0f, 0.78f, 0.16f, 1.0f}, {1.0f, 0.5f, 0.12f, 1.0f}},
        {{1.0f, 0.4f, 0.3f, 1.0f}, {1.0f, 0.82f, 0.25f, 1.0f}},
        {{0.35f, 0.75f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
        {{1.0f, 0.6f, 0.85f, 1.0f}, {1.0f, 0.85f, 0.3f, 1.0f}},
    };
    // The same name gives the same palette throughout a run, but std::hash may differ between
    // standard libraries, and so may the colours.
    const size_t p = std::hash<std::string>{}(effect) % 4;
    return palettes[p][spark % 2];
}
}  // namespace

void ParticleDrawer::Collect(const Component& component, DrawContext& context) {
    const auto& marker = static_cast<const ParticleMarker&>(component);
    State& s = states_[marker.id()];
    s.seen = true;
    // A new state starts at -1, so a marker seen for the first time with a count of 0 or more
    // enters here as well.
    if (marker.playCount() != s.playCount) {
        // A new Play (or the first sight of a marker already playing): a burst starts now.
        if (s.playCount >= 0 || marker.isPlaying()) s.start = context.realtime;
        s.playCount = marker.playCount();
    }
    if (!marker.isPlaying()) return;
    const double age = context.realtime - s.start;
    // At age 1.75 with a period of 0.7, two bursts are over and the third is halfway, so t is 0.5
    // and the burst index is 2.
    const float t = static_cast<float>(std::fmod(std::max(0.0, age), kPeriod) / kPeriod);
    // The seed stays the same for a whole burst, so each spark keeps its direction from frame to
    // frame without being stored. The id's share makes markers that start together scatter
    // differently.
    const uint32_t burst = static_cast<uint32_t>(std::max(0.0, age) / kPeriod) + static_cast<uint32_t>(marker.id() * 7919u);
    const Transform& tr = marker.transform();
    const Vec3 scale = tr.lossyScale();
    const float k = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const Vec3 center = tr.position();
    // Fast at first, then slowing: at t 0.5 a spark has covered 0.75 of its way.
    const float ease = 1.0f - (1.0f - t) * (1.0f - t);
    for (int i = 0; i < kSparks; ++i) {
        const uint32_t seed = burst * 131u + static_cast<uint32_t>(i) * 17u;
        const float u = Hash(seed) * 2.0f - 1.0f;
        const float a = Hash(seed + 1) * 6.2831853f;
        const float r = std::sqrt(std::max(0.0f, 1.0f - u * u));
        // The height part lies between 0.2 and 1, so sparks start upwards, never down.
        const Vec3 dir(r * std::cos(a), std::abs(u) * 0.8f + 0.2f, r * std::sin(a));
        const float speed = 0.35f + 0.35f * Hash(seed + 2);
        const Vec3 p = center + k * (dir * speed * ease - Vec3(0.0f, 0.25f * t * t, 0.0f));
        SpriteQuad q;
        q.color = EffectColor(marker.effect, i);
        q.color.w = 1.0f - t;
        q.halfSize = Vec2(1.0f);
        q.cornerRadius = 1.0f;
        q.edge = 0.05f;
        q.soft = true;
        const float size = k * (0.07f + 0.04f * Hash(seed + 3)) * (1.0f - 0.5f * t);
        context.AddBillboard(p, Vec2(size), q);
    }
}

// A marker that was not collected this frame loses its state, and if it returns it counts as seen
// for the first time.
void ParticleDrawer::EndFrame() {
    for (auto it = states_.begin(); it != states_.end();) {
        if (!it->second.seen) {
            it = states_.erase(it);
        } else {
            it->second.seen = false;
            ++it;
        }
    }
}

}  // namespace pw
