// Source bookkeeping and backend calls; see audio_system.h.
#include "engine/audio/audio_system.h"

#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace pw {

// Keeps, for each source id, the realtime at which its play runs out, and turns that into backend
// calls. Play first ends the source's previous play and then enters the new one. Ends come from
// EndPlay on request, or from EndOfFrame once the time has passed. Both erase the entry before
// telling the backend, so a play is reported as ended at most once.
AudioSystem::AudioSystem() : backend_(std::make_unique<RecordingAudioBackend>()) {}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    playing_.clear();  // the old backend's sounds die with it
    backend_ = std::move(backend);
}

double AudioSystem::Now() const { return TicksToSeconds(Runtime::Current().realtimeTicks()); }

void AudioSystem::EndPlay(AudioSourceId id, AudioEnd why) {
    auto it = playing_.find(id);
    if (it == playing_.end()) return;
    // An entry can outlast its sound until EndOfFrame removes it. A 0.5 s clip started at 10.0
    // runs until 10.5, so a stop at 10.6 is reported as Finished.
    const bool sounding = it->second.until > Now();
    playing_.erase(it);
    backend_->End(id, sounding ? why : AudioEnd::Finished, Time::frameCount(), Time::timeAsDouble());
}

void AudioSystem::Play(const AudioSource& source) {
    const AudioSourceId id = source.id();
    EndPlay(id, AudioEnd::CutOff);
    const double now = Now();
    AudioPlay play;
    play.source = id;
    play.sourceName = source.gameObject().name();
    play.clip = source.clip;
    play.volume = source.volume();
    play.loop = source.loop;
    play.frame = Time::frameCount();
    play.gameTime = Time::timeAsDouble();
    play.realtime = now;
    // An infinite end never falls due in EndOfFrame. The clip is dereferenced here, so callers
    // must rule out null first, as AudioSource::Play does.
    playing_[id] = Playing{source.loop ? std::numeric_limits<double>::infinity() : now + source.clip->length()};
    backend_->Play(play);
}

void AudioSystem::End(const AudioSource& source, AudioEnd why) { EndPlay(source.id(), why); }

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    auto it = playing_.find(source.id());
    return it != playing_.end() && it->second.until > Now();
}

void AudioSystem::SetVolume(const AudioSource& source, float volume) {
    if (playing_.count(source.id())) backend_->SetVolume(source.id(), volume);
}

void AudioSystem::EndOfFrame(double realtime) {
    for (auto it = playing_.begin(); it != playing_.end();) {
        if (it->second.until <= realtime) {
            const AudioSourceId id = it->first;
            it = playing_.erase(it);
            backend_->End(id, AudioEnd::Finished, Time::frameCount(), Time::timeAsDouble());
        } else {
            ++it;
        }
    }
}

}  // namespace pw
