// The game's sound clips, generated rather than loaded from files: a few pops of different pitch,
// a pour of kernels, a cardboard box landing and a two-note merge chime.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"

namespace pw::content {

struct GameSounds {
    std::vector<AudioClipRef> pops;
    AudioClipRef pour;
    AudioClipRef package;
    AudioClipRef merge;
};

// The same samples on every run (the noise in them has fixed seeds).
GameSounds MakeGameSounds();

}  // namespace pw::content
