#pragma once
// What a camera can see, for leaving models out before the renderer spends work on them: a
// symmetric perspective volume in view space (looking along -z), widened by the most the world
// bending can move a model sideways or up, so nothing the bend brings into view is lost.

#include "platform/base/math.h"
#include "platform/render/render_types.h"

namespace tl {

struct ViewVolume {
    float fieldOfView = 60;  // vertical, degrees
    float aspect = 1;
    float nearClip = 0.3f;
    float farClip = 1000;
    WorldBend bend;

    // False only when a sphere at `viewCentre` (view space) cannot reach the picture.
    bool mayShow(Vec3 viewCentre, float radius) const;
};

}  // namespace tl
