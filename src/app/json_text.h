#pragma once
// Dumps carry text from outside (stored keys and values, names from the network) that need not
// be UTF-8, which JSON cannot hold: such bytes are written escaped ("\xNN") instead.

#include <nlohmann/json_fwd.hpp>

namespace tl {

// A copy of `value` whose member names and strings hold only well-formed UTF-8.
nlohmann::json withValidUtf8(const nlohmann::json& value);

}  // namespace tl
