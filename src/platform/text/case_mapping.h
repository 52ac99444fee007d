#pragma once
// Case mapping of UTF-8 text for every script (ICU's root-locale rules), for names shown in
// capitals. Malformed bytes come back as U+FFFD.

#include <string>
#include <string_view>

namespace tl {

std::string upperCase(std::string_view utf8);

}  // namespace tl
