#pragma once
// The state dump of `--dump-state`: every field of the state block by its name, the runner,
// the terrain, the active pages and dialogs with their texts, and every stored key (without the
// scrambled twins that match their values).

#include <nlohmann/json_fwd.hpp>

namespace tl {

class World;

nlohmann::json dumpState(const World& world);

}  // namespace tl
