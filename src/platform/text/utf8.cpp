/*
 * Decodes UTF-8 strictly, replacing each byte that starts no valid sequence with U+FFFD, so
 * decoding never fails.
 */
#include "platform/text/utf8.h"

namespace tl {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::u32string decodeUtf8(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int length = 0;
        char32_t code = 0;
        // The smallest code that needs this length; it rejects overlong forms such as C0 80.
        char32_t minimum = 0;
        if (lead < 0x80) {
            length = 1, code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, minimum = 0x10000;
        }
        // Length 0 means the byte cannot lead a sequence; the bounds check catches one cut off by
        // the end.
        bool valid = length > 0 && i + length <= bytes.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            valid = isContinuation(next);
            // C3 A9 gives 3 << 6 | 0x29 = 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        valid = valid && code >= minimum && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (valid) {
            out.push_back(code);
            i += length;
        } else {
            out.push_back(kReplacement);
            // Skips one byte only, so a valid character right after a broken sequence survives. A
            // trailing E2 82 gives two replacements.
            ++i;
        }
    }
    return out;
}

}  // namespace tl
