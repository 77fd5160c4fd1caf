// Plays the engine's audio sources through SDL2 audio: a small mixer of the clips that are
// sounding (one voice per source), fed from SDL's audio thread. Without a sound device SDL's
// dummy driver takes the sound, so the game runs the same, silently (logged once).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace pw {

class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the default device, else the dummy driver; null only when neither opens (logged).
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;

    void Play(const AudioPlay& play) override;
    void End(AudioSourceId source, AudioEnd why, int64_t frame, double gameTime) override;
    void SetVolume(AudioSourceId source, float volume) override;
    void SetPaused(bool paused) override;

    const std::string& driver() const { return driver_; }
    int voiceCount() const;

private:
    SdlAudioBackend() = default;
    static void Callback(void* self, unsigned char* stream, int bytes);
    void Mix(float* out, int frames);

    struct Voice {
        AudioClipRef clip;
        double position = 0.0;  // in clip samples
        double step = 1.0;      // clip samples per output sample
        float volume = 1.0f;
        bool loop = false;
    };
    std::map<AudioSourceId, Voice> voices_;  // guarded by the device lock
    unsigned device_ = 0;
    int rate_ = 44100;
    std::string driver_;
};

}  // namespace pw
