// Draws a playing ParticleMarker as bursts of soft sparks flying out and fading, one burst per
// Play and then one per period while it keeps playing. The effect's name picks the colours; the
// object's scale scales the burst. Sparks move on the unscaled clock, so a burst finishes even
// when game time is paused.
#pragma once

#include <cstdint>
#include <map>

#include "engine/render/drawer.h"

namespace pw {

class ParticleDrawer final : public SceneDrawer {
public:
    static constexpr double kPeriod = 0.7;  // seconds per burst
    static constexpr int kSparks = 14;

    void Collect(const Component& component, DrawContext& context) override;
    void EndFrame() override;

private:
    struct State {
        int playCount = -1;
        double start = 0.0;
        bool seen = false;
    };
    std::map<uint64_t, State> states_;  // by component id
};

}  // namespace pw
