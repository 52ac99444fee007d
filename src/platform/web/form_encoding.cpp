/*
 * Turns name and value pairs into a form body, with percentEncode applied to each part before the
 * separators are added.
 */
#include "platform/web/form_encoding.h"

namespace tl {
namespace {

bool unreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Without the cast, bytes from 0x80 up could be negative and index outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            // High half first: "&" is 0x26 and becomes "%26".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string encodeForm(const std::vector<WebField>& fields) {
    std::string body;
    for (const WebField& field : fields) {
        // Even a field with an empty name leaves "=" behind, so this is false only before the
        // first field.
        if (!body.empty())
            body += '&';
        body += percentEncode(field.name);
        body += '=';
        body += percentEncode(field.value);
    }
    return body;
}

}  // namespace tl
