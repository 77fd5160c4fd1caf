// Small generated sounds for the game's cues, so that it needs no sound files: a pop, a pour of
// grains, a click and a plain tone. The noise in them comes from a generator seeded by the
// caller, so a clip is the same on every run.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"

namespace pw::synth {

inline constexpr int kSampleRate = 44100;

// A short burst: a falling low thump under a crack of noise, about 90 ms. `pitch` scales both.
AudioClipRef Pop(std::string name, float pitch = 1.0f, uint32_t seed = 1);
// Grains falling: noise broken into many tiny ticks, swelling and fading over `seconds`.
AudioClipRef Pour(std::string name, float seconds = 0.8f, uint32_t seed = 1);
// A UI click: a 12 ms decaying sine.
AudioClipRef Click(std::string name, float frequency = 1800.0f);
// A sine with short fades at both ends (no clicks at the edges).
AudioClipRef Tone(std::string name, float frequency, float seconds, float amplitude = 0.5f);

}  // namespace pw::synth
