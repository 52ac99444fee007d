/*
 * Turns JSON values into floats, fixed-length number lists and colours. Wrong types and lengths go
 * to reader.fail, and the code after those calls relies on it not returning. Entries of number
 * lists and colour arrays pass through readNumber, so a wrong type inside a list is caught too.
 */
#include "platform/scene/field_traits.h"

namespace tl {
namespace detail {

float readNumber(const nlohmann::json& value, FieldReader& reader) {
    if (!value.is_number())
        reader.fail("expected a number");
    return value.get<float>();
}

// With a count of 3, the number 2 gives 2, 2, 2. With a count of 1 a bare number is refused and a
// list of one is needed.
std::vector<float> readNumbers(const nlohmann::json& value, size_t count, FieldReader& reader) {
    if (value.is_number() && count > 1) {
        // A single number stands for all components ("scale": 2).
        return std::vector<float>(count, value.get<float>());
    }
    if (!value.is_array() || value.size() != count) {
        reader.fail("expected a list of " + std::to_string(count) + " numbers");
    }
    std::vector<float> numbers;
    for (const auto& n : value)
        numbers.push_back(readNumber(n, reader));
    return numbers;
}

}  // namespace detail

void FieldTraits<Color>::read(const nlohmann::json& value, Color& target, FieldReader& reader) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        // Tested before any parsing, so stoi is given only pairs of hex digits.
        const bool shapeOk =
            text.size() >= 7 && text[0] == '#' && (text.size() == 7 || text.size() == 9) &&
            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!shapeOk)
            reader.fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        // "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, with alpha 1 because there is
        // no fourth pair.
        auto channel = [&](size_t at) {
            return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
        };
        target = {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
        return;
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        reader.fail("expected a colour [r, g, b] or [r, g, b, a]");
    }
    // List entries are used as they stand, without the division by 255.
    target = {detail::readNumber(value[0], reader), detail::readNumber(value[1], reader),
              detail::readNumber(value[2], reader),
              value.size() == 4 ? detail::readNumber(value[3], reader) : 1.0f};
}

}  // namespace tl
