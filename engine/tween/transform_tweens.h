// Tweens of a scene object's transform: world position (all axes or one), local scale, world
// rotation and a punch of the local scale. Each returns the new tween for chaining:
//   MoveTo(swiper.transform(), pos1, 2.5f).SetEase(Ease::Linear).OnComplete(...);
#pragma once

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace pw {

Tween MoveTo(Transform& target, const Vec3& worldPosition, float duration);
// One axis of the world position; the other two are left to whatever else moves them.
Tween MoveXTo(Transform& target, float x, float duration);
Tween MoveYTo(Transform& target, float y, float duration);
Tween MoveZTo(Transform& target, float z, float duration);

Tween ScaleTo(Transform& target, const Vec3& localScale, float duration);
Tween ScaleTo(Transform& target, float uniformScale, float duration);

// To the world rotation given by Euler degrees (see math.h for their order), the shortest way.
Tween RotateTo(Transform& target, const Vec3& eulerDegrees, float duration);

// The local scale swings towards scale + punch and back, ending at the scale it started from
// (see TweenSystem::CreatePunch for vibrato and elasticity).
Tween PunchScale(Transform& target, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);

}  // namespace pw
