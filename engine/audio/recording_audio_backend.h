// The headless audio backend: keeps a list of every play, with when it started (frame, game
// time), on which source, and how and when it ended, so tests can ask what was heard.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace pw {

struct AudioRecord {
    AudioPlay play;
    std::string clipName;
    std::optional<AudioEnd> end;  // empty while it plays
    int64_t endFrame = 0;
    double endGameTime = 0.0;

    bool cutOff() const { return end == AudioEnd::CutOff; }
};

class RecordingAudioBackend final : public AudioBackend {
public:
    void Play(const AudioPlay& play) override;
    void End(AudioSourceId source, AudioEnd why, int64_t frame, double gameTime) override;

    const std::vector<AudioRecord>& records() const { return records_; }
    // The names of the clips played, in order.
    std::vector<std::string> ClipNames() const;
    // Plays that a new play on their source cut short.
    std::vector<AudioRecord> CutOffPlays() const;
    void Clear() { records_.clear(); }

private:
    std::vector<AudioRecord> records_;
};

}  // namespace pw
