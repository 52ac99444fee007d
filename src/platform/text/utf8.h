#pragma once
// UTF-8 decoding for text coming from content, saved values and the network: never trusted.

#include <string>
#include <string_view>

namespace tl {

// Decodes UTF-8; every malformed byte, overlong form or surrogate becomes U+FFFD.
std::u32string decodeUtf8(std::string_view bytes);

}  // namespace tl
