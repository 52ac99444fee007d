#include "platform/animation/animation_clip.h"

#include <algorithm>

namespace tl {
namespace {

// Slope at key `i` for smooth curves: through the neighbours, flat at the two ends so that an
// extreme authored at the end of a loop does not overshoot.
Vec3 tangent(const std::vector<Keyframe>& keys, size_t i) {
    if (i == 0 || i + 1 >= keys.size())
        return {};
    const Keyframe& before = keys[i - 1];
    const Keyframe& after = keys[i + 1];
    return (after.value - before.value) / (after.time - before.time);
}

}  // namespace

Vec3 PoseCurve::sample(float time) const {
    if (keys.empty())
        return {};
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const size_t i = static_cast<size_t>(next - keys.begin()) - 1;
    const Keyframe& a = keys[i];
    const Keyframe& b = keys[i + 1];
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    if (interpolation == Interpolation::linear)
        return lerp(a.value, b.value, s);
    // Cubic Hermite through both keys.
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return a.value * h00 + tangent(keys, i) * (h10 * span) + b.value * h01 +
           tangent(keys, i + 1) * (h11 * span);
}

}  // namespace tl
