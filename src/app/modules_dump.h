#pragma once
// Every field of the game state block under its own name, as JSON: each group's described
// fields.

#include <nlohmann/json_fwd.hpp>

namespace tl {

nlohmann::json dumpModules();

}  // namespace tl
