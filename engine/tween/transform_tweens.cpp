/*
 * Builds tweens of a Transform from pairs of captureless lambdas, one reading a value and one
 * writing it, handed to TweenTo or PunchTo. The tween system calls them later, in its own step, so
 * calling a function here changes nothing on the target yet.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/tween/tween_system.h"

namespace pw {

namespace {

template <int Axis>
Tween MoveAxis(Transform& target, float value, float duration) {
    return TweenTo<float>(
        target, [](Transform& t) { return t.position()[Axis]; },
        [](Transform& t, float v) {
            // Reads the position afresh at each write and replaces one component, so an x tween
            // and a y tween on the same target can run together without undoing each other.
            Vec3 p = t.position();
            p[Axis] = v;
            t.SetPosition(p);
        },
        value, duration);
}

}  // namespace

Tween MoveTo(Transform& target, const Vec3& worldPosition, float duration) {
    return TweenTo<Vec3>(
        target, [](Transform& t) { return t.position(); }, [](Transform& t, const Vec3& v) { t.SetPosition(v); },
        worldPosition, duration);
}

Tween MoveXTo(Transform& target, float x, float duration) { return MoveAxis<0>(target, x, duration); }
Tween MoveYTo(Transform& target, float y, float duration) { return MoveAxis<1>(target, y, duration); }
Tween MoveZTo(Transform& target, float z, float duration) { return MoveAxis<2>(target, z, duration); }

Tween ScaleTo(Transform& target, const Vec3& localScale, float duration) {
    return TweenTo<Vec3>(
        target, [](Transform& t) { return t.localScale(); }, [](Transform& t, const Vec3& v) { t.SetLocalScale(v); },
        localScale, duration);
}

Tween ScaleTo(Transform& target, float uniformScale, float duration) {
    return ScaleTo(target, Vec3(uniformScale), duration);
}

Tween RotateTo(Transform& target, const Vec3& eulerDegrees, float duration) {
    // As a Quat the value is blended by slerp, not angle by angle: from no rotation, 350 degrees
    // about one axis turns 10 degrees backwards.
    return TweenTo<Quat>(
        target, [](Transform& t) { return t.rotation(); }, [](Transform& t, const Quat& q) { t.SetRotation(q); },
        EulerToQuat(eulerDegrees), duration);
}

Tween PunchScale(Transform& target, const Vec3& punch, float duration, int vibrato, float elasticity) {
    return PunchTo<Vec3>(
        target, [](Transform& t) { return t.localScale(); }, [](Transform& t, const Vec3& v) { t.SetLocalScale(v); },
        punch, duration, vibrato, elasticity);
}

}  // namespace pw
