#pragma once
// Clearing the track around the runner when a crash is undone (a revival, or the hoverboard
// taking the crash): every barrier group that may be cleared is reset and hidden, and so is
// every collectible except the kinds the caller keeps (gates and markers the run still needs).

#include <initializer_list>

#include "core/ModulesTypes.h"
#include "platform/base/math.h"

namespace tl {
class PhysicsWorld;
}  // namespace tl

namespace TrackSweep {

void ClearAround(const tl::PhysicsWorld& physics, tl::Vec3 centre, float radius,
                 std::initializer_list<TypeItems> keep);

}  // namespace TrackSweep
