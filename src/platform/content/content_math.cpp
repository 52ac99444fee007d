/*
 * Converts content nodes to vectors and colours, refusing wrong shapes and out-of-range numbers
 * with an error that names the field. The vector readers share one routine that fills a small
 * array; colours are parsed separately because they also come as text. Overloads with a fallback
 * use it for a missing field, while a field that is there must be valid.
 */
#include "platform/content/content_math.h"

#include <algorithm>
#include <string>

#include "platform/content/content_limits.h"

namespace tl {

NumberRange positionRange() {
    return {-content_limits::kPosition, content_limits::kPosition};
}

NumberRange scaleRange() {
    return {-content_limits::kScale, content_limits::kScale};
}

NumberRange degreesRange() {
    return {-content_limits::kDegrees, content_limits::kDegrees};
}

NumberRange textSizeRange() {
    // Starts at 1, so zero and negative sizes are refused.
    return {1, content_limits::kTextSize};
}

// The caller's array must have room for count floats. When an item is bad, the earlier ones have
// already been written.
void readNumbers(const ContentNode& value, float* numbers, int count, NumberRange range) {
    if (value.isNumber()) {
        std::fill(numbers, numbers + count, value.number(range.low, range.high));
        return;
    }
    // expected() throws, so the loop below can rely on exactly count items.
    if (!value.isList() || value.value().items().size() != static_cast<size_t>(count))
        value.expected("a list of " + std::to_string(count) + " numbers");
    const std::vector<ContentNode> items = value.items();
    for (int i = 0; i < count; ++i)
        numbers[i] = items[static_cast<size_t>(i)].number(range.low, range.high);
}

Vec2 readVec2(const ContentNode& value, NumberRange range) {
    float n[2];
    readNumbers(value, n, 2, range);
    return {n[0], n[1]};
}

Vec3 readVec3(const ContentNode& value, NumberRange range) {
    float n[3];
    readNumbers(value, n, 3, range);
    return {n[0], n[1], n[2]};
}

Vec3 readVec3(const ContentNode& value, NumberRange range, Vec3 fallback) {
    return value.present() ? readVec3(value, range) : fallback;
}

Color readColor(const ContentNode& value, Color fallback) {
    return value.present() ? readColor(value) : fallback;
}

Color readColor(const ContentNode& value) {
    if (value.isText()) {
        const std::string& text = value.value().text();
        // The digits are checked first because stoi would accept a sign or stop quietly at a bad
        // second digit.
        const bool shapeOk =
            (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!shapeOk)
            value.expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        // "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, with alpha 1.
        auto channel = [&](size_t at) {
            return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
        };
        return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    }
    if (!value.isList() || value.value().items().size() < 3 || value.value().items().size() > 4)
        value.expected("a colour [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
    const std::vector<ContentNode> items = value.items();
    // Alpha stays 1 when the list has three entries.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < items.size(); ++i)
        c[i] = items[i].number(0, 1);
    return {c[0], c[1], c[2], c[3]};
}

}  // namespace tl
