// The score server's form bodies on any bytes. The raw bytes decode or are refused whole; and
// a name and a value cut from the bytes (at the first zero byte), percent-encoded as the game
// sends them, decode back to themselves when both are UTF-8.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "server/form_fields.h"

namespace {

std::string percentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tl::fuzz::require;
    using tl::score::FormFields;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto form = FormFields::decode(bytes)) {
        if (const std::string* value = form->find("name"))
            require(tl::score::isValidUtf8(*value), "decoded values are UTF-8");
    }

    const std::size_t split = std::min(bytes.find('\0'), bytes.size());
    const std::string_view name = bytes.substr(0, split);
    const std::string_view value = bytes.substr(std::min(split + 1, bytes.size()));
    if (name.empty() || !tl::score::isValidUtf8(name) || !tl::score::isValidUtf8(value))
        return 0;
    const std::string body = "other=1&" + percentEncoded(name) + "=" + percentEncoded(value);
    const auto form = FormFields::decode(body);
    require(form.has_value() || name == "other", "an encoded form decodes");
    if (form) {
        const std::string* decoded = form->find(name);
        require(decoded && *decoded == value, "a field decodes to what was encoded");
    }
    return 0;
}
