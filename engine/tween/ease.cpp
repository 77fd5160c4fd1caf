// The easing curves in their usual closed forms (Penner's family): the back curves overshoot by the
// customary 1.70158, the elastic curves ring with a period of a third of the run, the bounce curves
// are four parabolic arcs.
#include "engine/tween/ease.h"

#include <array>
#include <cmath>

#include "engine/core/field_writer.h"

namespace pw {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
// The in-out curve halves each part's height, so it needs a larger constant to keep the same
// overshoot of about 0.1: 1.70158 dips to -0.1 at full height, 2.5949 to -0.2 before halving.
constexpr float kBackInOut = kBack * 1.525f;

// n equals d squared, so the first arc reaches exactly 1 at t = 1/d. Each later arc is centred
// between its two bounds and raised so that it starts and ends at 1: the second spans 0.5/d either
// side of 1.5/d, giving 0.25 + 0.75. At t = 0.5 the result is 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Indexed by the numeric value of Ease, so the order must match the enum. A missing name would
// compile and leave an empty string at the end.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InSine", "OutSine", "InOutSine",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

// t is the elapsed fraction of the run and is not clamped here; only the elastic curves hold 0 and
// 1 outside it. The back and elastic curves return values beyond 0..1 within the run.
float EaseValue(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad: {
            if (t < 0.5f) return 2.0f * t * t;
            // u runs from 1 down to 0 over the second half, mirroring the first: t = 0.75 gives u
            // = 0.5 and 0.875, against 0.125 at t = 0.25.
            const float u = 2.0f - 2.0f * t;
            return 1.0f - u * u * 0.5f;
        }
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 2.0f - 2.0f * t;
            return 1.0f - u * u * u * 0.5f;
        }
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(kPi * t));
        case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
        }
        case Ease::InOutBack: {
            const float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
            // v runs from -1 to 0; at t = 0.5 the bracket is -1 + 2, so both halves meet at 0.5.
            const float v = u - 2.0f;
            return 0.5f * (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f);
        }
        case Ease::InElastic: {
            // The formula alone would start at about -0.0005 instead of 0, because the exponential
            // never reaches zero.
            if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
        }
        case Ease::OutElastic: {
            if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
            // Shared by both halves; at t = 0.5 the sine is -1, so each branch gives 0.5 there.
            const float s = std::sin((20.0f * t - 11.125f) * (2.0f * kPi / 4.5f));
            if (t < 0.5f) return -0.5f * std::exp2(20.0f * t - 10.0f) * s;
            return 0.5f * std::exp2(10.0f - 20.0f * t) * s + 1.0f;
        }
        // The bounce run backwards and upside down, so the small arcs come first.
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
            return 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
    }
    // Reached only by a value that is no enumerator; it acts as Linear, as EaseName names it.
    return t;
}

std::string_view EaseName(Ease ease) {
    const auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

// Matches case and spelling exactly; an unknown name gives nullopt, leaving the fallback to the
// caller.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

// Writes the name rather than the number, so reordering the enum together with kNames keeps
// written data valid.
void WriteField(FieldSink& sink, Ease ease) { WriteField(sink, EaseName(ease)); }

}  // namespace pw
