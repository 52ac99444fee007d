#pragma once
// A critically damped spring towards a moving target: the value reaches the target in about the
// smoothing time without overshooting a target that stands still, whatever the frame time. The
// caller keeps the velocity between frames. Angles are smoothed along the shortest arc, so a
// target across 0/360 degrees is reached the short way round.

#include <algorithm>
#include <cmath>

#include "platform/base/math.h"

namespace tl {

// A smoothing time below this is taken as this: the spring divides by it.
inline constexpr float kMinimumSmoothTime = 0.0001f;

inline float smoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime) {
    const float time = std::max(smoothTime, kMinimumSmoothTime);
    const float omega = 2.0f / time;
    const float x = omega * deltaTime;
    // A close fit of exp(-x) that stays stable for large steps.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float pull = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * pull) * decay;
    float result = target + (change + pull) * decay;
    // A step that would carry past the target stops on it.
    if ((target - current > 0) == (result > target) && change != 0) {
        result = target;
        velocity = 0;
    }
    return result;
}

inline Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime,
                       float deltaTime) {
    Vec3 result;
    for (int axis = 0; axis < 3; ++axis)
        result[axis] =
            smoothDamp(current[axis], target[axis], velocity[axis], smoothTime, deltaTime);
    return result;
}

// The signed difference from `from` to `to` in degrees, in [-180, 180).
inline float deltaAngle(float from, float to) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta < -180.0f)
        delta += 360.0f;
    if (delta >= 180.0f)
        delta -= 360.0f;
    return delta;
}

inline Vec3 smoothDampAngles(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime,
                             float deltaTime) {
    Vec3 result;
    for (int axis = 0; axis < 3; ++axis) {
        const float nearTarget = current[axis] + deltaAngle(current[axis], target[axis]);
        result[axis] = smoothDamp(current[axis], nearTarget, velocity[axis], smoothTime, deltaTime);
    }
    return result;
}

}  // namespace tl
