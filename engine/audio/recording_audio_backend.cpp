// The recording backend; see recording_audio_backend.h.
#include "engine/audio/recording_audio_backend.h"

namespace pw {

// Keeps each play as a record that stays open until its end is reported. Play appends the record,
// and End later fills in how and when it ended. The queries copy out of the list and leave it
// unchanged.
const char* AudioEndName(AudioEnd end) {
    switch (end) {
        case AudioEnd::Finished: return "finished";
        case AudioEnd::Stopped: return "stopped";
        case AudioEnd::CutOff: return "cut off";
        case AudioEnd::SourceGone: return "source gone";
    }
    return "?";
}

void RecordingAudioBackend::Play(const AudioPlay& play) {
    records_.push_back(AudioRecord{play, play.clip ? play.clip->name : std::string(), std::nullopt, 0, 0.0});
}

void RecordingAudioBackend::End(AudioSourceId source, AudioEnd why, int64_t frame, double gameTime) {
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        // Searches from the newest record, passing over other sources and plays already closed. If
        // the bounded history has dropped the play, nothing matches and the end is ignored.
        if (it->play.source != source || it->end) continue;
        it->end = why;
        it->endFrame = frame;
        it->endGameTime = gameTime;
        return;
    }
}

std::vector<std::string> RecordingAudioBackend::ClipNames() const {
    std::vector<std::string> names;
    for (const AudioRecord& r : records_) names.push_back(r.clipName);
    return names;
}

std::vector<AudioRecord> RecordingAudioBackend::CutOffPlays() const {
    std::vector<AudioRecord> out;
    for (const AudioRecord& r : records_)
        if (r.cutOff()) out.push_back(r);
    return out;
}

}  // namespace pw
