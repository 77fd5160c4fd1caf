// Plays the engine's audio sources through the page's Web Audio: one AudioBuffer per clip (made
// on its first play and kept), one buffer source with its gain node per engine source. Browsers
// start audio only from a user gesture, so the audio context is made or resumed on the page's
// first tap, click or key; until then plays are not heard, except looping ones, which start then.
#pragma once

#include <map>
#include <memory>

#include "engine/audio/audio_backend.h"

namespace pw {

class WebAudioBackend final : public AudioBackend {
public:
    WebAudioBackend();
    ~WebAudioBackend() override;

    void Play(const AudioPlay& play) override;
    void End(AudioSourceId source, AudioEnd why, int64_t frame, double gameTime) override;
    void SetVolume(AudioSourceId source, float volume) override;
    void SetPaused(bool paused) override;

private:
    // Clip buffers on the page, by clip; the clip is kept alive with its id.
    std::map<const AudioClip*, std::pair<AudioClipRef, int>> clips_;
    int nextClipId_ = 1;
};

}  // namespace pw
