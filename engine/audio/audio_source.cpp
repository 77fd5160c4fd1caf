// Audio sources forward to the runtime's audio system; see audio_source.h.
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/field_writer.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"

namespace pw {

// Turns calls on a source into calls on the current runtime's AudioSystem, which keeps track of
// what is playing; the source itself holds only its settings. The volume is stored here and also
// pushed on, so it serves later plays as well as the current one. Enabling a source can start a
// play through the same checks as a direct call, and disabling it ends the play under its own
// reason.
void AudioSource::set_volume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (Runtime::Exists()) Runtime::Current().Module<AudioSystem>().SetVolume(*this, volume_);
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("AudioSource on '" + gameObject().name() + "': Play without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + gameObject().name() + "': Play on a disabled source");
        return;
    }
    Runtime::Current().Module<AudioSystem>().Play(*this);
}

void AudioSource::Stop() { Runtime::Current().Module<AudioSystem>().End(*this, AudioEnd::Stopped); }

bool AudioSource::isPlaying() const {
    const AudioSystem* audio = Runtime::Current().FindModule<AudioSystem>();
    return audio && audio->IsPlaying(*this);
}

void AudioSource::OnEnable() {
    // Testing the clip here keeps a source without one from logging Play's warning whenever it is
    // enabled.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    if (AudioSystem* audio = Runtime::Current().FindModule<AudioSystem>()) audio->End(*this, AudioEnd::SourceGone);
}

void WriteField(FieldSink& sink, const AudioClipRef& clip) {
    if (clip)
        WriteField(sink, clip->name);
    else
        sink.Null();
}

void AudioSource::DescribeFields(FieldWriter& out) const {
    out.Field("clip", clip);
    out.Field("loop", loop);
    out.Field("playOnAwake", playOnAwake);
    out.Field("volume", volume_);
    out.Field("isPlaying", isPlaying());
}

}  // namespace pw
