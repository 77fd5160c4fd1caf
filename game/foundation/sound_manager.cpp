/*
 * Plays the game's sound cues through two audio sources. Pops pick a random clip for one source;
 * box, merge and pour cues share the other, each setting its clip just before playing. A cue whose
 * source or clip is missing is logged and skipped.
 */
#include "game/foundation/sound_manager.h"

#include <string>

#include "engine/core/field_writer.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"

namespace pw {

void SoundManager::PlaySound() {
    AudioSource* source = popSource.get();
    if (source == nullptr || clips.empty()) {
        Log::Warning("SoundManager: pop cue skipped, no pop source or no pop clips");
        return;
    }
    // The empty check above keeps this range from being empty. With 3 clips the call is Range(0,
    // 3) and the index must be 0 to 2, so it relies on the upper bound being excluded.
    const int index = Random::Engine().Range(0, static_cast<int>(clips.size()));
    source->clip = clips[static_cast<std::size_t>(index)];
    source->Stop();
    source->Play();
}

// `cue` only names the sound in the warning.
void SoundManager::PlayOnPackageSource(const AudioClipRef& clip, const char* cue) {
    AudioSource* source = packageSource.get();
    if (source == nullptr || !clip) {
        Log::Warning(std::string("SoundManager: ") + cue + " cue skipped, no package source or no clip");
        return;
    }
    source->clip = clip;
    source->Play();
}

void SoundManager::PlayPackage() { PlayOnPackageSource(packageClip, "box"); }
void SoundManager::PlayMerge() { PlayOnPackageSource(mergeClip, "merge"); }
void SoundManager::PlayPour() { PlayOnPackageSource(pourClip, "pour"); }

void SoundManager::DescribeFields(FieldWriter& out) const {
    out.Field("popSource", popSource);
    out.Field("clips", clips);
    out.Field("packageSource", packageSource);
    out.Field("pourClip", pourClip);
    out.Field("packageClip", packageClip);
    out.Field("mergeClip", mergeClip);
}

}  // namespace pw
