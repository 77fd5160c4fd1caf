// Marks where a particle effect plays (a named effect the renderer knows); game code starts and
// stops it, the renderer draws it while it plays and the object is active. Data only.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/field_writer.h"

namespace pw {

class ParticleMarker final : public Component {
public:
    ParticleMarker() = default;
    explicit ParticleMarker(std::string effectName) : effect(std::move(effectName)) {}

    std::string effect;
    bool playOnEnable = false;

    void Play() {
        playing_ = true;
        ++playCount_;
    }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // How often Play was called: lets headless tests see a burst that was fired and stopped.
    int playCount() const { return playCount_; }

    void OnEnable() override {
        if (playOnEnable) Play();
    }
    void OnDisable() override { playing_ = false; }

    void DescribeFields(FieldWriter& out) const override {
        out.Field("effect", effect);
        out.Field("playOnEnable", playOnEnable);
        out.Field("isPlaying", playing_);
        out.Field("playCount", playCount_);
    }

private:
    bool playing_ = false;
    int playCount_ = 0;
};

}  // namespace pw
