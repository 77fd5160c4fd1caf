// The headless audio backend: keeps a list of the plays, with when each started (frame, game
// time), on which source, and how and when it ended, so tests can ask what was heard. The list
// is a bounded history of the newest plays: the headless game (sim, balance runs) plays a pop
// sound for every kernel, and a day of it must not pile up in memory.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/base/bounded_history.h"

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

    const BoundedHistory<AudioRecord>& records() const { return records_; }
    // The names of the clips played, in order.
    std::vector<std::string> ClipNames() const;
    // Plays that a new play on their source cut short.
    std::vector<AudioRecord> CutOffPlays() const;
    void Clear() { records_.clear(); }

private:
    BoundedHistory<AudioRecord> records_;
};

}  // namespace pw
