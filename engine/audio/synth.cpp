// Generated sounds; see synth.h.
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pw::synth {

namespace {

// xorshift32: a tiny generator for noise in clips; not the game's random numbers.
class Noise {
public:
    // Xorshift can never leave a zero state, so a zero seed is replaced by a non-zero constant.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next() {  // uniform in [-1, 1]
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Dividing by 2^31 brings the state into 0 to 2 and the subtraction centres it: 0x40000000
        // gives 0.5 - 1 = -0.5.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

std::shared_ptr<AudioClip> Blank(std::string name, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = kSampleRate;
    // A negative length gives an empty clip, and a part sample is cut off: 0.012 s is 529.2, so
    // 529 samples.
    clip->samples.assign(static_cast<size_t>(std::max(0.0, seconds) * kSampleRate), 0.0f);
    return clip;
}

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

}  // namespace

AudioClipRef Pop(std::string name, float pitch, uint32_t seed) {
    // The floor keeps the division below away from zero and limits the clip to 0.09 / 0.05 = 1.8
    // s.
    const float p = std::max(pitch, 0.05f);
    auto clip = Blank(std::move(name), 0.09 / p);
    Noise noise(seed);
    float phase = 0.0f;
    for (size_t i = 0; i < clip->samples.size(); ++i) {
        // Scaling time by p lets the decays run their full course at any length: at p = 2 the clip
        // lasts 45 ms, yet t still nears 0.09.
        const float t = static_cast<float>(i) / kSampleRate * p;
        const float freq = 180.0f * p * std::exp(-t * 30.0f) + 60.0f * p;  // a falling thump
        // The frequency changes with each sample, so the phase is summed step by step to keep the
        // wave continuous.
        phase += kTwoPi * freq / kSampleRate;
        const float thump = std::sin(phase) * std::exp(-t * 40.0f);
        const float crack = noise.Next() * std::exp(-t * 120.0f);
        clip->samples[i] = std::clamp(0.6f * thump + 0.5f * crack, -1.0f, 1.0f);
    }
    return clip;
}

AudioClipRef Pour(std::string name, float seconds, uint32_t seed) {
    auto clip = Blank(std::move(name), seconds);
    Noise noise(seed);
    const size_t n = clip->samples.size();
    float grain = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const float u = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        const float swell = std::sin(std::numbers::pi_v<float> * u);  // up and down again
        // About one draw in 400 passes this test, which makes roughly 110 grains a second.
        if (noise.Next() > 0.995f) grain = 1.0f;                      // a grain lands
        // Each grain fades to half in about 138 samples, some 3 ms, unless a new one resets it.
        grain *= 0.995f;
        clip->samples[i] = std::clamp(0.5f * swell * grain * noise.Next(), -1.0f, 1.0f);
    }
    return clip;
}

AudioClipRef Click(std::string name, float frequency) {
    auto clip = Blank(std::move(name), 0.012);
    for (size_t i = 0; i < clip->samples.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        clip->samples[i] = 0.6f * std::sin(kTwoPi * frequency * t) * std::exp(-t * 300.0f);
    }
    return clip;
}

AudioClipRef Tone(std::string name, float frequency, float seconds, float amplitude) {
    auto clip = Blank(std::move(name), seconds);
    const size_t n = clip->samples.size();
    // The limit of n / 2 keeps the two fades from overlapping: normally 220 samples each, but 50
    // in a clip of 100.
    const size_t fade = std::min<size_t>(n / 2, kSampleRate / 200);  // 5 ms
    for (size_t i = 0; i < n; ++i) {
        float env = 1.0f;
        if (fade > 0 && i < fade) env = static_cast<float>(i) / static_cast<float>(fade);
        // Counted back from the last sample, so the envelope reaches exactly zero there.
        if (fade > 0 && n - 1 - i < fade) env = std::min(env, static_cast<float>(n - 1 - i) / static_cast<float>(fade));
        clip->samples[i] = amplitude * env * std::sin(kTwoPi * frequency * static_cast<float>(i) / kSampleRate);
    }
    return clip;
}

}  // namespace pw::synth
