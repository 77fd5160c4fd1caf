// Seeded uniform random numbers, identical on every machine for a given seed.
//
// The generator is xoshiro128** (Blackman & Vigna), seeded from a 64-bit value through SplitMix64.
// Ranges are derived with our own integer arithmetic (never std::uniform_*_distribution, whose
// output differs between standard libraries):
// - Range(int, int): Lemire's multiply-and-reject, unbiased; top exclusive.
// - Value(): 24 random bits / (2^24 - 1), so both 0 and 1 can come out.
// - Range(float, float): min + (max - min) * Value(), clamped; both ends inclusive.
// One engine-wide instance (Random::Engine(), seeded by the app from --seed; kDefaultSeed until
// then) plus any number of independent instances. An instance is not thread-safe.
#pragma once

#include <array>
#include <cstdint>

namespace pw {

class Random {
public:
    using State = std::array<std::uint32_t, 4>;
    static constexpr std::uint64_t kDefaultSeed = 0x5EED;

    explicit Random(std::uint64_t seed = kDefaultSeed) { Seed(seed); }

    void Seed(std::uint64_t seed);

    // Uniform in [min, maxExclusive); min when maxExclusive <= min.
    int Range(int min, int maxExclusive);
    // Uniform in [min, maxInclusive], both ends included; min when they are equal. Reversed ends
    // give a value between them.
    float Range(float min, float maxInclusive);
    // Uniform in [0, 1], both ends included.
    float Value();

    // The raw generator output.
    std::uint32_t NextU32();

    // For saving and restoring a run. An all-zero state (which would only ever give 0) is refused
    // and replaced by the default seed's state.
    State GetState() const { return state_; }
    void SetState(const State& state);

    // The engine-wide instance (main thread).
    static Random& Engine();

private:
    State state_{};
};

}  // namespace pw
