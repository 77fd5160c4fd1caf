// A path made of cubic Bezier segments, open or closed, evaluated by distance along it.
//
// Followers must move at an even speed, so everything public is addressed by arc length, not by
// the curve parameter. On construction each segment is cut into kSamplesPerSegment equal parameter
// steps and the length of every step is integrated (5-point Gauss-Legendre), giving a table of
// cumulative distances. A lookup finds its step through a bucket index over distance (no search),
// interpolates the parameter inside the step with a cubic Hermite on the step's end speeds, and
// evaluates the curve itself there, so points lie exactly on the curve.
//
// A path is an immutable value; PathComponent swaps in a new one when a track changes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace pw {

// What a distance beyond either end of the path means.
enum class EndOfPath : unsigned char {
    Loop,     // start over from the beginning (the natural rule of a closed path)
    Reverse,  // go back and forth between the ends
    Stop,     // stay at the nearer end
};

struct PathSample {
    Vec3 point{0.0f};
    Vec3 tangent{0.0f, 0.0f, 1.0f};  // unit direction of travel (increasing distance)
};

class BezierPath {
public:
    static constexpr int kSamplesPerSegment = 32;

    // An empty path: length 0, every lookup answers the origin.
    BezierPath() = default;
    // `points` holds anchors and their control points: a0 c0 c1 a1 c2 c3 a2 ... An open path has
    // 3n + 1 points (n segments); a closed one has 3n and its last segment runs back to a0. Any
    // other count, or fewer than one segment, throws std::invalid_argument.
    BezierPath(std::vector<Vec3> points, bool closed);
    // A smooth path through the given anchors, its control points set from the neighbouring
    // anchors (Catmull-Rom tangents). Needs at least two anchors (three when closed).
    static BezierPath Through(const std::vector<Vec3>& anchors, bool closed);

    const std::vector<Vec3>& points() const { return points_; }
    bool closed() const { return closed_; }
    int segmentCount() const { return segments_; }
    float length() const { return distances_.empty() ? 0.0f : distances_.back(); }

    // The distance along the path, in [0, length], that `distance` stands for under `rule`.
    float Wrap(float distance, EndOfPath rule) const;

    PathSample SampleAtDistance(float distance, EndOfPath rule) const;
    Vec3 PointAtDistance(float distance, EndOfPath rule) const;
    // Forward (+Z) along the direction of travel, up (+Y) as close to the path space's +Y as the
    // direction allows. Under Reverse it still faces the direction of increasing distance.
    Quat RotationAtDistance(float distance, EndOfPath rule) const;

    // The distance along the path of the path point nearest to `point`.
    float ClosestDistance(const Vec3& point) const;

    // The orientation with forward along `tangent` and up as close to `up` as it allows (another
    // hint is used when the two are parallel), as RotationAtDistance builds it.
    static Quat RotationAlong(const Vec3& tangent, const Vec3& up = Vec3(0, 1, 0));

private:
    // Curve parameter: segment s covers [s, s + 1].
    Vec3 PointAt(float parameter) const;
    Vec3 DerivativeAt(float parameter) const;
    float ParameterAtDistance(float wrappedDistance) const;
    float DistanceAtParameter(float parameter) const;
    float StepLength(int segment, float u0, float u1) const;
    const Vec3* Segment(int s) const { return &curve_[static_cast<size_t>(3 * s)]; }
    void BuildTable();

    std::vector<Vec3> points_;       // as given
    std::vector<Vec3> curve_;        // closed paths repeat a0 at the end: 4 points per segment
    bool closed_ = false;
    int segments_ = 0;
    std::vector<float> distances_;   // cumulative, segments_ * kSamplesPerSegment + 1 entries
    std::vector<Vec3> samples_;      // curve points at the same parameters
    // Per step k (between entries k and k + 1): d(parameter)/d(distance) at its start and end,
    // times the step's length, i.e. the Hermite tangents in the step's own unit coordinates.
    std::vector<float> tangentIn_, tangentOut_;
    // Bucket b covers distances [b, b + 1) * bucketWidth_; it holds the first step that reaches
    // into it, so a lookup walks at most the few steps inside one bucket.
    std::vector<uint32_t> buckets_;
    float bucketScale_ = 0.0f;       // 1 / bucket width
};

}  // namespace pw
