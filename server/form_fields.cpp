/*
 * Splits a form body at each "&" and at the first "=" of a pair, then undoes the escapes in both
 * halves. Splitting comes first, so an escaped separator stays part of its text. One bad pair
 * refuses the whole body, and names are compared after decoding.
 */
#include "server/form_fields.h"

#include <algorithm>

namespace tl::score {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Two digits must follow: "%4" is refused, while "%41" gives 4 * 16 + 1 = 65, an "A".
            if (i + 2 >= text.size())
                return std::nullopt;
            const int high = hexDigit(text[i + 1]), low = hexDigit(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    // Checked on the finished text, as one character may arrive as several escapes, such as
    // "%C3%A9".
    if (!isValidUtf8(out))
        return std::nullopt;
    return out;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length;
        char32_t point;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            point = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            point = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<size_t>(length) > text.size())
            return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (next & 0x3F);
        }
        // A right length is not enough: E0 80 80 decodes to 0, below the 0x800 where three-byte
        // forms begin, and ED A0 80 to the surrogate 0xD800.
        const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += static_cast<size_t>(length);
    }
    return true;
}

std::optional<FormFields> FormFields::decode(std::string_view body) {
    FormFields form;
    while (!body.empty()) {
        const size_t end = std::min(body.find('&'), body.size());
        const std::string_view pair = body.substr(0, end);
        // The last pair has no "&" after it, so the step is clamped to what is left.
        body.remove_prefix(std::min(end + 1, body.size()));
        if (pair.empty())
            continue;
        // A pair without "=" is a name with an empty value.
        const size_t equals = std::min(pair.find('='), pair.size());
        auto name = unescape(pair.substr(0, equals));
        auto value = unescape(pair.substr(std::min(equals + 1, pair.size())));
        // The null checks come first because find needs a decoded name. "a=1&%61=2" gives the same
        // name twice and is refused, as is a 33rd field.
        if (!name || !value || form.find(*name) || form.fields_.size() == kMostFields)
            return std::nullopt;
        form.fields_.emplace_back(std::move(*name), std::move(*value));
    }
    return form;
}

const std::string* FormFields::find(std::string_view name) const {
    for (const auto& [fieldName, value] : fields_) {
        if (fieldName == name)
            return &value;
    }
    return nullptr;
}

}  // namespace tl::score
