#pragma once
// SHA-256 of a byte string, as 64 lowercase hexadecimal digits. Used to turn the machine's
// identity into an id that does not reveal it.

#include <string>
#include <string_view>

namespace tl {

std::string sha256Hex(std::string_view data);

}  // namespace tl
