#include "engine/path/bezier_path.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/path/bezier.h"

namespace pw {

namespace {

constexpr int kSteps = BezierPath::kSamplesPerSegment;

// 5-point Gauss-Legendre nodes and weights on [-1, 1].
constexpr float kNodes[5] = {0.0f, -0.5384693101f, 0.5384693101f, -0.9061798459f, 0.9061798459f};
constexpr float kWeights[5] = {0.5688888889f, 0.4786286705f, 0.4786286705f, 0.2369268851f, 0.2369268851f};

}  // namespace

BezierPath::BezierPath(std::vector<Vec3> points, bool closed) : points_(std::move(points)), closed_(closed) {
    const size_t n = points_.size();
    const bool ok = closed ? (n >= 3 && n % 3 == 0) : (n >= 4 && n % 3 == 1);
    if (!ok) {
        throw std::invalid_argument("BezierPath: " + std::to_string(n) + " points do not make " +
                                    (closed ? "a closed path (3 per segment)" : "an open path (3 per segment + 1)"));
    }
    segments_ = static_cast<int>(closed ? n / 3 : (n - 1) / 3);
    curve_ = points_;
    if (closed) curve_.push_back(points_.front());
    BuildTable();
}

BezierPath BezierPath::Through(const std::vector<Vec3>& anchors, bool closed) {
    const size_t n = anchors.size();
    if (n < (closed ? 3u : 2u)) throw std::invalid_argument("BezierPath::Through: too few anchors");
    const auto anchor = [&](long i) {
        const long count = static_cast<long>(n);
        if (closed) return anchors[static_cast<size_t>(((i % count) + count) % count)];
        return anchors[static_cast<size_t>(std::clamp(i, 0L, count - 1))];
    };
    std::vector<Vec3> points;
    const long segments = static_cast<long>(closed ? n : n - 1);
    for (long s = 0; s < segments; ++s) {
        const Vec3 a = anchor(s), b = anchor(s + 1);
        points.push_back(a);
        points.push_back(a + (b - anchor(s - 1)) / 6.0f);
        points.push_back(b - (anchor(s + 2) - a) / 6.0f);
    }
    if (!closed) points.push_back(anchors.back());
    return BezierPath(std::move(points), closed);
}

void BezierPath::BuildTable() {
    const size_t steps = static_cast<size_t>(segments_) * kSteps;
    const size_t count = steps + 1;
    distances_.assign(count, 0.0f);
    samples_.assign(count, Vec3(0.0f));
    samples_[0] = curve_[0];
    double total = 0.0;  // summed in double so that long paths keep their short steps exact
    for (int s = 0; s < segments_; ++s) {
        for (int i = 0; i < kSteps; ++i) {
            const float u0 = static_cast<float>(i) / kSteps;
            const float u1 = static_cast<float>(i + 1) / kSteps;
            total += StepLength(s, u0, u1);
            const size_t k = static_cast<size_t>(s) * kSteps + static_cast<size_t>(i) + 1;
            distances_[k] = static_cast<float>(total);
            samples_[k] = PointAt(static_cast<float>(s) + u1);
        }
    }

    // Hermite tangents of parameter over distance. In a step's unit coordinates (distance and
    // parameter both scaled to [0, 1]) the tangent at an end is (step length / parameter span) /
    // speed there: 1 where the speed is even. Capped at 3, the bound that keeps the cubic
    // monotonic (so distance never maps backwards), which also covers a zero speed where a
    // control point sits on its anchor.
    tangentIn_.assign(steps, 1.0f);
    tangentOut_.assign(steps, 1.0f);
    for (size_t k = 0; k < steps; ++k) {
        const float length = distances_[k + 1] - distances_[k];
        if (!(length > 0.0f)) continue;
        const int s = static_cast<int>(k / kSteps);
        const Vec3* p = Segment(s);
        const float u0 = static_cast<float>(k % kSteps) / kSteps;
        const float secant = length * kSteps;  // the speed an even step would have
        const auto tangent = [&](float u) {
            const float speed = glm::length(bezier::Derivative(p[0], p[1], p[2], p[3], u));
            return speed * 3.0f > secant ? secant / speed : 3.0f;
        };
        tangentIn_[k] = tangent(u0);
        tangentOut_[k] = tangent(u0 + 1.0f / kSteps);
    }

    // One bucket per step on average.
    buckets_.assign(steps, 0);
    const float len = length();
    bucketScale_ = len > 0.0f ? static_cast<float>(steps) / len : 0.0f;
    size_t k = 0;
    for (size_t b = 0; b < steps; ++b) {
        const float start = static_cast<float>(b) / bucketScale_;
        while (k + 1 < steps && distances_[k + 1] <= start) ++k;
        buckets_[b] = static_cast<uint32_t>(k);
    }
}

float BezierPath::StepLength(int segment, float u0, float u1) const {
    const Vec3* p = Segment(segment);
    const float half = 0.5f * (u1 - u0);
    const float mid = 0.5f * (u1 + u0);
    float sum = 0.0f;
    for (int i = 0; i < 5; ++i)
        sum += kWeights[i] * glm::length(bezier::Derivative(p[0], p[1], p[2], p[3], mid + half * kNodes[i]));
    return sum * half;
}

Vec3 BezierPath::PointAt(float parameter) const {
    const int s = std::clamp(static_cast<int>(parameter), 0, segments_ - 1);
    const Vec3* p = Segment(s);
    return bezier::Point(p[0], p[1], p[2], p[3], parameter - static_cast<float>(s));
}

Vec3 BezierPath::DerivativeAt(float parameter) const {
    const int s = std::clamp(static_cast<int>(parameter), 0, segments_ - 1);
    const Vec3* p = Segment(s);
    return bezier::Derivative(p[0], p[1], p[2], p[3], parameter - static_cast<float>(s));
}

float BezierPath::Wrap(float distance, EndOfPath rule) const {
    const float len = length();
    if (!(len > 0.0f)) return 0.0f;
    if (distance >= 0.0f && distance < len) return distance;  // the common case, under every rule
    switch (rule) {
        case EndOfPath::Loop: {
            float d = std::fmod(distance, len);
            if (d < 0.0f) d += len;
            return d >= len ? 0.0f : d;
        }
        case EndOfPath::Reverse: {
            float d = std::fmod(distance, 2.0f * len);
            if (d < 0.0f) d += 2.0f * len;
            return d <= len ? d : 2.0f * len - d;
        }
        case EndOfPath::Stop: return std::clamp(distance, 0.0f, len);
    }
    return 0.0f;
}

float BezierPath::ParameterAtDistance(float d) const {
    const size_t steps = distances_.size() - 1;
    const size_t bucket = std::min(static_cast<size_t>(std::max(d * bucketScale_, 0.0f)), steps - 1);
    size_t k = buckets_[bucket];
    while (k + 1 < steps && distances_[k + 1] <= d) ++k;
    const float d0 = distances_[k], d1 = distances_[k + 1];
    const float lo = static_cast<float>(k) / kSteps;
    if (!(d1 > d0)) return lo;
    // Cubic Hermite in the step's unit coordinates: exact at both ends, with the curve's own
    // rate of parameter per distance there, so uneven parameter speed inside a step is followed.
    const float x = std::clamp((d - d0) / (d1 - d0), 0.0f, 1.0f);
    const float x2 = x * x, x3 = x2 * x;
    const float y = (-2.0f * x3 + 3.0f * x2) + (x3 - 2.0f * x2 + x) * tangentIn_[k] + (x3 - x2) * tangentOut_[k];
    return lo + y * (1.0f / kSteps);
}

float BezierPath::DistanceAtParameter(float parameter) const {
    const float scaled = parameter * kSteps;
    const int k = std::clamp(static_cast<int>(scaled), 0, segments_ * kSteps - 1);
    const int s = k / kSteps;
    const float u0 = static_cast<float>(k - s * kSteps) / kSteps;
    const float u = parameter - static_cast<float>(s);
    return distances_[static_cast<size_t>(k)] + (u > u0 ? StepLength(s, u0, u) : 0.0f);
}

PathSample BezierPath::SampleAtDistance(float distance, EndOfPath rule) const {
    PathSample out;
    if (segments_ == 0) return out;
    const float u = ParameterAtDistance(Wrap(distance, rule));
    out.point = PointAt(u);
    const Vec3 d = DerivativeAt(u);
    const float len = glm::length(d);
    if (len > 1e-12f) {
        out.tangent = d / len;
    } else {
        // A control point sitting on its anchor: the direction is the chord to the next sample.
        const float ahead = std::min(u + 1.0f / kSteps, static_cast<float>(segments_));
        const float behind = std::max(u - 1.0f / kSteps, 0.0f);
        const Vec3 chord = PointAt(ahead) - PointAt(behind);
        if (glm::length(chord) > 0.0f) out.tangent = glm::normalize(chord);
    }
    return out;
}

Vec3 BezierPath::PointAtDistance(float distance, EndOfPath rule) const {
    if (segments_ == 0) return Vec3(0.0f);
    return PointAt(ParameterAtDistance(Wrap(distance, rule)));
}

Quat BezierPath::RotationAtDistance(float distance, EndOfPath rule) const {
    return RotationAlong(SampleAtDistance(distance, rule).tangent);
}

Quat BezierPath::RotationAlong(const Vec3& tangent, const Vec3& upHint) {
    if (!(glm::length(tangent) > 0.0f)) return QuatIdentity();
    const Vec3 forward = glm::normalize(tangent);
    Vec3 right = glm::cross(upHint, forward);
    if (glm::length(right) < 1e-6f) {
        // Travelling along the up hint itself: any right angle to it will do; pick a fixed one.
        right = glm::cross(Vec3(0, 0, -1), forward);
        if (glm::length(right) < 1e-6f) right = glm::cross(Vec3(0, 1, 0), forward);
    }
    right = glm::normalize(right);
    const Vec3 up = glm::cross(forward, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, up, forward)));
}

float BezierPath::ClosestDistance(const Vec3& point) const {
    if (segments_ == 0) return 0.0f;
    // Nearest point on the polyline through the table samples...
    size_t best = 0;
    float bestFrac = 0.0f;
    float bestSq = INFINITY;
    for (size_t k = 0; k + 1 < samples_.size(); ++k) {
        const Vec3 a = samples_[k];
        const Vec3 ab = samples_[k + 1] - a;
        const float abSq = glm::dot(ab, ab);
        const float f = abSq > 0.0f ? std::clamp(glm::dot(point - a, ab) / abSq, 0.0f, 1.0f) : 0.0f;
        const Vec3 q = a + f * ab;
        const float sq = glm::dot(point - q, point - q);
        if (sq < bestSq) {
            bestSq = sq;
            best = k;
            bestFrac = f;
        }
    }

    // ...then a few Newton steps on the curve itself, inside that step's segment: the chord's foot
    // sits off the curve's (by up to half a step for points well inside a bend). A step that does
    // not bring the curve nearer is discarded.
    const int s = static_cast<int>(best) / kSteps;
    const float lo = static_cast<float>(s), hi = static_cast<float>(s + 1);
    const Vec3* p = Segment(s);
    float u = (static_cast<float>(best) + bestFrac) / kSteps;
    float uSq = glm::dot(PointAt(u) - point, PointAt(u) - point);
    for (int i = 0; i < 4; ++i) {
        const float local = u - lo;
        const Vec3 off = bezier::Point(p[0], p[1], p[2], p[3], local) - point;
        const Vec3 d1 = bezier::Derivative(p[0], p[1], p[2], p[3], local);
        const Vec3 d2 = bezier::SecondDerivative(p[0], p[1], p[2], p[3], local);
        const float g = glm::dot(off, d1);
        const float dg = glm::dot(d1, d1) + glm::dot(off, d2);
        if (!(dg > 0.0f)) break;
        const float next = std::clamp(u - g / dg, lo, hi);
        const Vec3 nextOff = PointAt(next) - point;
        const float nextSq = glm::dot(nextOff, nextOff);
        if (nextSq > uSq) break;
        u = next;
        uSq = nextSq;
    }
    return DistanceAtParameter(u);
}

}  // namespace pw
