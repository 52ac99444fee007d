#include "platform/render/view_volume.h"

#include <algorithm>
#include <cmath>

namespace tl {
namespace {

// The most the bend moves a point of the sphere: it grows with depth, so its far edge.
float largestBendShift(float bend, float bias, float farthestDepth) {
    const float past = std::max(0.0f, farthestDepth - bias);
    return std::fabs(bend) * past * past;
}

}  // namespace

bool ViewVolume::mayShow(Vec3 viewCentre, float radius) const {
    const float depth = -viewCentre.z;
    if (depth + radius < nearClip || depth - radius > farClip)
        return false;
    float reach = radius;
    if (bend.enabled) {
        reach += largestBendShift(bend.horizontalBend, bend.horizontalBias, depth + radius) +
                 largestBendShift(bend.verticalBend, bend.verticalBias, depth + radius);
    }
    // Side planes through the eye: the sphere is out when its centre lies farther outside a
    // plane than it reaches.
    const float tanY = std::tan(fieldOfView * 0.5f * kDegToRad);
    const float tanX = tanY * aspect;
    const auto outside = [&](float across, float tanHalf) {
        return (std::fabs(across) - depth * tanHalf) / std::sqrt(1 + tanHalf * tanHalf) > reach;
    };
    return !outside(viewCentre.x, tanX) && !outside(viewCentre.y, tanY);
}

}  // namespace tl
