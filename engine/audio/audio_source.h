// A sound emitter on a scene object. One source plays one clip at a time: Play starts the
// current clip from the beginning and cuts off whatever the source was playing. A source that is
// disabled, deactivated or destroyed falls silent. Changing `clip` takes effect at the next Play.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace pw {

class AudioSource final : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(AudioClipRef c) : clip(std::move(c)) {}

    AudioClipRef clip;
    bool loop = false;
    bool playOnAwake = false;  // plays when the source is enabled

    float volume() const { return volume_; }
    void set_volume(float v);  // clamped to [0, 1]; applies to the sound playing too

    // Does nothing (and logs) without a clip or when the source is not active and enabled.
    void Play();
    void Stop();
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

    void DescribeFields(FieldWriter& out) const override;

private:
    float volume_ = 1.0f;
};

}  // namespace pw
