// Where sources' plays go: the recording backend headless, the desktop front end's mixer later.
// The audio system tells a backend what to start and stop; it keeps the rules (one clip per
// source, what counts as still playing) itself, so every backend sees the same calls.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"

namespace pw {

using AudioSourceId = uint64_t;  // the source's object id: stable and in creation order

struct AudioPlay {
    AudioSourceId source = 0;
    std::string sourceName;  // the source's scene object
    AudioClipRef clip;
    float volume = 1.0f;
    bool loop = false;
    int64_t frame = 0;
    double gameTime = 0.0;  // scaled
    double realtime = 0.0;  // unscaled, the clock plays run on
};

enum class AudioEnd {
    Finished,    // played to its end
    Stopped,     // Stop() on the source
    CutOff,      // a new play on the same source
    SourceGone,  // the source was disabled, deactivated or destroyed
};

const char* AudioEndName(AudioEnd end);

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Play(const AudioPlay& play) = 0;
    // The play on `source` ends early (or, for Finished, has run out). Only sent for a play that
    // was still sounding.
    virtual void End(AudioSourceId source, AudioEnd why, int64_t frame, double gameTime) = 0;
    virtual void SetVolume(AudioSourceId /*source*/, float /*volume*/) {}
    virtual void SetPaused(bool /*paused*/) {}
};

}  // namespace pw
