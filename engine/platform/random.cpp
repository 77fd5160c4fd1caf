// xoshiro128** with SplitMix64 seeding and our own range arithmetic; see random.h.
#include "engine/platform/random.h"

#include <algorithm>

namespace pw {

namespace {

constexpr std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    SetState({static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
              static_cast<std::uint32_t>(b >> 32)});
}

void Random::SetState(const State& state) {
    if (state == State{}) {
        Seed(kDefaultSeed);
        return;
    }
    state_ = state;
}

std::uint32_t Random::NextU32() {
    auto& s = state_;
    const std::uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The span fits 32 bits unsigned even for the full int range.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    std::uint64_t product = static_cast<std::uint64_t>(NextU32()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextU32()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32));
}

float Random::Value() {
    // A correctly rounded division (not a multiply by a rounded reciprocal) maps the top value,
    // 2^24 - 1, to exactly 1.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float Random::Range(float min, float maxInclusive) {
    if (min == maxInclusive) return min;
    // Separate statements: a compiler may fuse a * b + c within one expression (FMA), which would
    // change the last bit on some machines.
    // In double, so that even the widest float range does not overflow.
    const double span = static_cast<double>(maxInclusive) - static_cast<double>(min);
    const double offset = span * static_cast<double>(Value());
    const auto value = static_cast<float>(static_cast<double>(min) + offset);
    // Rounding of the product may step just outside; keep the promise of the bounds.
    return std::clamp(value, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

Random& Random::Engine() {
    static Random engine;
    return engine;
}

}  // namespace pw
