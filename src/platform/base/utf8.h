#pragma once
// UTF-8 decoding for text coming from content, saved values and the network: never trusted.

#include <string>
#include <string_view>

namespace tl {

// Decodes UTF-8; every malformed byte, overlong form or surrogate becomes U+FFFD.
std::u32string decodeUtf8(std::string_view bytes);

// The text with every byte that is not part of a well-formed UTF-8 sequence written as "\xNN"
// (two upper-case hex digits); well-formed text comes back unchanged.
std::string escapeInvalidUtf8(std::string_view bytes);

}  // namespace tl
