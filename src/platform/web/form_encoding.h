#pragma once
// The body of a form post (application/x-www-form-urlencoded): "name=value" pairs in order,
// joined with "&", each name and each value percent-encoded on its own, so a value holding "&",
// "=", "?" or "+" stays one value. UTF-8 bytes are encoded byte by byte; only letters, digits
// and "-._~" stand as they are.

#include <string>
#include <string_view>
#include <vector>

#include "platform/web/web_request.h"

namespace tl {

std::string percentEncode(std::string_view text);
std::string encodeForm(const std::vector<WebField>& fields);

}  // namespace tl
