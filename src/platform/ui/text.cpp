/*
 * Packs a label's fields into a TextStyle and uses it both to measure the text and to draw it.
 * measure scales the style to screen pixels, asks the engine, and converts the answer back to
 * reference units, keeping one result for repeated layout passes. draw passes the unscaled style
 * and the placement to the text block, whose layout lastLayout exposes. The setters need not
 * invalidate anything, because measure compares its inputs with the stored ones.
 */
#include "platform/ui/text.h"

#include "platform/base/utf8.h"
#include "platform/scene/field_traits.h"
#include "platform/text/text_engine.h"
#include "platform/ui/ui_rect.h"

namespace tl {

template <>
struct EnumNames<TextAlignment> {
    static constexpr std::array<std::string_view, 9> names{
        "upperLeft",   "upperCenter", "upperRight",  "middleLeft", "middleCenter",
        "middleRight", "lowerLeft",   "lowerCenter", "lowerRight"};
};

// Lines further apart than this many line heights would fall outside any screen.
constexpr float kLongestLineSpacing = 100;
// A shadow further than this from its text reads as a second text.
constexpr float kLongestShadow = 20;

void Text::describe(TypeBuilder<Text>& type) {
    type.field("text", &Text::content)
        .field("font", &Text::font)
        .field("size", &Text::size, textSizeRange())
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("lineSpacing", &Text::lineSpacing, {0, kLongestLineSpacing})
        .field("wrap", &Text::wrap)
        .field("bestFit", &Text::bestFit)
        .field("minSize", &Text::minSize, textSizeRange())
        .field("maxSize", &Text::maxSize, textSizeRange())
        .field("richText", &Text::richText)
        .field("shadow", &Text::shadow)
        .field("shadowOffset", &Text::shadowOffset, {-kLongestShadow, kLongestShadow})
        .field("raycastTarget", &Text::raycastTarget)
        .operation("SetText", &Text::setText);
}

int Text::characterCount() const {
    // Counts decoded code points rather than bytes, so a two-byte "é" counts once.
    return static_cast<int>(decodeUtf8(content).size());
}

TextStyle Text::style() const {
    TextStyle s;
    s.font = font;
    s.size = size;
    s.color = drawnColor();
    // The nine alignments form three rows of three, so the remainder gives the column and the
    // quotient the row: middleRight is 5, giving column 2 and row 1. Reordering TextAlignment
    // would break this.
    const int index = static_cast<int>(alignment);
    s.horizontal = static_cast<HorizontalAlignment>(index % 3);
    s.vertical = static_cast<VerticalAlignment>(index / 3);
    s.lineSpacing = lineSpacing;
    s.wrap = wrap;
    s.richText = richText;
    s.bestFit = bestFit;
    s.minSize = minSize;
    s.maxSize = maxSize;
    return s;
}

Vec2 Text::measure(TextEngine& engine, float width, float unitLength) {
    const float unit = unitLength > 0 ? unitLength : 1;
    TextStyle pixels = style();
    // With size 24 at 2 pixels per unit, the text is measured at 48 pixels, and a result 90 pixels
    // wide returns as 45 units.
    pixels.size = (bestFit ? maxSize : size) * unit;
    // Turned off so the text is measured at the size just set rather than fitted.
    pixels.bestFit = false;
    const float pixelWidth = width > 0 ? width * unit : 0;
    // The stored width starts at -1, which pixelWidth cannot equal, so the first call reaches the
    // engine even for empty text.
    if (measured_.width != pixelWidth || measured_.text != content ||
        !(measured_.style == pixels)) {
        measured_ = {content, pixels, pixelWidth, engine.measure(content, pixels, pixelWidth)};
    }
    return measured_.size * (1 / unit);
}

void Text::draw(UiDrawContext& context, const UiRect& rect) {
    const auto& placed = rect.placement();
    // Tagged text keeps its own colour, so the label's colour goes into the style, not a tint.
    block_.draw(context, placed.toScreen, placed.min, placed.size, content, style(), Color{},
                {shadow, shadowOffset});
}

}  // namespace tl
