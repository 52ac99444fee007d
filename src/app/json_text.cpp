/*
 * Copies a JSON tree recursively, escaping string values and member names on the way; numbers,
 * booleans and null are returned unchanged.
 */
#include "app/json_text.h"

#include <nlohmann/json.hpp>

#include "platform/base/utf8.h"

namespace tl {

nlohmann::json withValidUtf8(const nlohmann::json& value) {
    if (value.is_string())
        return escapeInvalidUtf8(value.get_ref<const std::string&>());
    if (value.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const nlohmann::json& element : value)
            out.push_back(withValidUtf8(element));
        return out;
    }
    if (value.is_object()) {
        // Two names that become equal once escaped share one slot, and the later member wins.
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [name, member] : value.items())
            out[escapeInvalidUtf8(name)] = withValidUtf8(member);
        return out;
    }
    return value;
}

}  // namespace tl
