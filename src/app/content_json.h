#pragma once
// Content values (what fields write back) as JSON for the state dump: a ContentValue converts
// to nlohmann::json wherever this header is included.

#include <nlohmann/json.hpp>

#include "platform/content/content_value.h"

namespace tl {

void to_json(nlohmann::json& out, const ContentValue& value);

}  // namespace tl
