// Audio of one runtime (a module): keeps which source plays what until when, and hands plays to
// a backend. Plays run on the unscaled clock (a sound keeps playing while game time is paused);
// a play has finished once its clip's length has passed, and the end is reported at the end of
// the frame in which that happens. Headless the backend records; the desktop front end installs
// its mixer with SetBackend.
#pragma once

#include <map>
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/runtime_module.h"

namespace pw {

class AudioSource;

class AudioSystem final : public RuntimeModule {
public:
    AudioSystem();

    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // The recording backend when it is the one in use, else null.
    RecordingAudioBackend* recording() { return dynamic_cast<RecordingAudioBackend*>(backend_.get()); }

    void Play(const AudioSource& source);
    void End(const AudioSource& source, AudioEnd why);
    bool IsPlaying(const AudioSource& source) const;
    void SetVolume(const AudioSource& source, float volume);

    void EndOfFrame(double realtime) override;
    void AppPaused(bool paused) override { backend_->SetPaused(paused); }

private:
    struct Playing {
        double until;  // realtime; infinity for loops
    };
    double Now() const;
    void EndPlay(AudioSourceId id, AudioEnd why);

    std::unique_ptr<AudioBackend> backend_;
    std::map<AudioSourceId, Playing> playing_;
};

}  // namespace pw
