// The game's four sound cues: a pop (one of several clips, chosen at random) on its own source,
// and the box, merge and pour sounds sharing a second source, so a new cue there cuts off the one
// playing.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pw {

class SoundManager final : public Component {
public:
    inline static Ref<SoundManager> instance;

    Ref<AudioSource> popSource;
    std::vector<AudioClipRef> clips;  // the pop sounds
    Ref<AudioSource> packageSource;
    AudioClipRef pourClip, packageClip, mergeClip;

    void Awake() override { instance = this; }

    // A random pop clip on popSource: given, stopped and started.
    void PlaySound();
    // The box-full, merge and pour cues on packageSource.
    void PlayPackage();
    void PlayMerge();
    void PlayPour();

    void DescribeFields(FieldWriter& out) const override;

private:
    void PlayOnPackageSource(const AudioClipRef& clip, const char* cue);
};

}  // namespace pw
