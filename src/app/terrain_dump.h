#pragma once
// The terrain section of the state dump: the scene being streamed, the position in its code
// list, the stream's speed, the placed blocks with their forward coordinates, every scene of
// the pool with its kind and codes, and every block code the pool was built from.

#include <nlohmann/json_fwd.hpp>

namespace tl {

class World;

nlohmann::json dumpTerrain(const World& world);

}  // namespace tl
