#pragma once
// The `hero` section of the state dump: the active runner's place, lanes, state, clip kinds and
// the clip playing, its queued gesture, roll and collision volume, and the guide step. Null when
// no runner exists.

#include <nlohmann/json_fwd.hpp>

namespace tl {

nlohmann::json dumpHero();

}  // namespace tl
