#pragma once
// The `hero` section of the state dump: the active runner's place, lanes, state, clip kinds and
// the clip playing, its queued gesture, roll and collision volume, the guide step, the side of
// its last contact, the death kind of its crash (null while running), the chaser distance and
// the run camera's place and angles. Null when no runner exists.

#include <nlohmann/json_fwd.hpp>

namespace tl {

nlohmann::json dumpHero();

}  // namespace tl
