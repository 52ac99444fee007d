#pragma once
// The `ui` section of the state dump: the main page's page roots, menu layers and dialogs that
// are shown, each with the texts its shown labels hold (by path below it), and the toast on
// screen ("" when none).

#include <nlohmann/json_fwd.hpp>

namespace tl {

class World;

nlohmann::json dumpUi(const World& world);

}  // namespace tl
