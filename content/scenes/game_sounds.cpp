#include "content/scenes/game_sounds.h"

#include <memory>
#include <string>

#include "engine/audio/synth.h"

namespace pw::content {

namespace {

// One clip playing `parts` one after the other.
AudioClipRef Join(std::string name, std::initializer_list<AudioClipRef> parts) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = synth::kSampleRate;
    for (const AudioClipRef& part : parts) clip->samples.insert(clip->samples.end(), part->samples.begin(), part->samples.end());
    return clip;
}

}  // namespace

GameSounds MakeGameSounds() {
    GameSounds sounds;
    const float pitches[] = {0.85f, 1.0f, 1.15f, 1.3f};
    for (std::uint32_t i = 0; i < 4; ++i) {
        sounds.pops.push_back(synth::Pop("Pop " + std::to_string(i + 1), pitches[i], 101 + i));
    }
    sounds.pour = synth::Pour("Pour", 0.8f, 7);
    // A low, dull thump and the flap's click.
    sounds.package = Join("Package", {synth::Pop("Package thump", 0.4f, 11), synth::Click("Package click", 900.0f)});
    // A rising fifth.
    sounds.merge = Join("Merge", {synth::Tone("Merge low", 660.0f, 0.12f), synth::Tone("Merge high", 990.0f, 0.2f)});
    return sounds;
}

}  // namespace pw::content
