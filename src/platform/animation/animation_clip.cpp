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
    return CurveSampler(*this).sample(time);
}

void CurveSampler::findKeys(float time) {
    const std::vector<Keyframe>& keys = curve_->keys;
    size_t i = key_;
    if (i != kNoKeys && keys[i].time <= time) {
        // Played on: the keys are the same or a few further.
        while (keys[i + 1].time <= time)
            ++i;
    } else {
        // The first time, or a loop that wrapped.
        const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                           [](float t, const Keyframe& k) { return t < k.time; });
        i = static_cast<size_t>(next - keys.begin()) - 1;
    }
    key_ = i;
    keyTime_ = keys[i].time;
    nextTime_ = keys[i + 1].time;
    value_ = lanesOf(keys[i].value);
    nextValue_ = lanesOf(keys[i + 1].value);
    if (curve_->interpolation == Interpolation::smooth) {
        slope_ = lanesOf(tangent(keys, i));
        nextSlope_ = lanesOf(tangent(keys, i + 1));
    }
}

Vec3 CurveSampler::sample(float time) {
    const std::vector<Keyframe>& keys = curve_->keys;
    if (keys.empty())
        return {};
    // A time that is not a number holds the first key rather than taking part in a search.
    if (!(time > keys.front().time))
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    if (key_ == kNoKeys || !(keyTime_ <= time && time < nextTime_))
        findKeys(time);
    const float span = nextTime_ - keyTime_;
    const float s = (time - keyTime_) / span;
    if (curve_->interpolation == Interpolation::linear)
        return vec3Of(value_ + (nextValue_ - value_) * s);  // lerp
    // Cubic Hermite through both keys.
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return vec3Of(value_ * h00 + slope_ * (h10 * span) + nextValue_ * h01 +
                  nextSlope_ * (h11 * span));
}

}  // namespace tl
