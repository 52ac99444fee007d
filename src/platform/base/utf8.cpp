/*
 * Walks a byte string one UTF-8 sequence at a time, either decoding it to code points or making
 * stray bytes visible as hex. Both public functions share one strict check, which looks at the
 * bytes from a given index and keeps no state. They advance by the length it reports, or by a
 * single byte when it reports 0, so the walk ends on any input.
 */
#include "platform/base/utf8.h"

namespace tl {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The well-formed sequence at bytes[i]: its length and code point; length 0 when malformed.
struct Sequence {
    int length = 0;
    char32_t code = 0;
};

Sequence sequenceAt(std::string_view bytes, std::size_t i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int length = 0;
    char32_t code = 0;
    // The smallest code point that needs this many bytes: C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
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
    // A lead byte that fits no pattern leaves length 0. The size test keeps the loop from reading
    // past a sequence cut off at the end.
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= bytes.size();
    for (int k = 1; valid && k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
        valid = isContinuation(next);
        // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
        code = (code << 6) | (next & 0x3F);
    }
    valid = valid && code >= minimum && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    return valid ? Sequence{length, code} : Sequence{};
}

}  // namespace

std::u32string decodeUtf8(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const Sequence sequence = sequenceAt(bytes, i);
        out.push_back(sequence.length > 0 ? sequence.code : kReplacement);
        // One byte is skipped after a fault, so E2 82 41 gives two replacements and then "A".
        i += sequence.length > 0 ? static_cast<std::size_t>(sequence.length) : 1;
    }
    return out;
}

std::string escapeInvalidUtf8(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const Sequence sequence = sequenceAt(bytes, i);
        if (sequence.length > 0) {
            out.append(bytes.substr(i, static_cast<std::size_t>(sequence.length)));
            i += static_cast<std::size_t>(sequence.length);
            continue;
        }
        const auto byte = static_cast<unsigned char>(bytes[i++]);
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0F];
    }
    return out;
}

}  // namespace tl
