/*
 * Converts through UTF-16 and maps the string as a whole, because capitals can need more
 * characters: "ß" becomes "SS".
 */
#include "platform/text/case_mapping.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace tl {

std::string upperCase(std::string_view utf8) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    std::string out;
    text.toUpper(icu::Locale::getRoot()).toUTF8String(out);
    return out;
}

}  // namespace tl
