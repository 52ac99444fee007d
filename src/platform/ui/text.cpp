#include "platform/ui/text.h"

#include "platform/base/utf8.h"
#include "platform/scene/field_traits.h"
#include "platform/ui/ui_rect.h"

namespace tl {

template <>
struct EnumNames<TextAlignment> {
    static constexpr std::array<std::string_view, 9> names{
        "upperLeft",   "upperCenter", "upperRight",  "middleLeft", "middleCenter",
        "middleRight", "lowerLeft",   "lowerCenter", "lowerRight"};
};

void Text::describe(TypeBuilder<Text>& type) {
    type.field("text", &Text::content)
        .field("font", &Text::font)
        .field("size", &Text::size)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("lineSpacing", &Text::lineSpacing)
        .field("wrap", &Text::wrap)
        .field("bestFit", &Text::bestFit)
        .field("minSize", &Text::minSize)
        .field("maxSize", &Text::maxSize)
        .field("richText", &Text::richText)
        .field("raycastTarget", &Text::raycastTarget)
        .operation("SetText", &Text::setText);
}

int Text::characterCount() const {
    return static_cast<int>(decodeUtf8(content).size());
}

TextStyle Text::style() const {
    TextStyle s;
    s.font = font;
    s.size = size;
    s.color = drawnColor();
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

void Text::draw(UiDrawContext& context, const UiRect& rect) {
    const auto& placed = rect.placement();
    // Tagged text keeps its own colour, so the label's colour goes into the style, not a tint.
    block_.draw(context, placed.toScreen, placed.min, placed.size, content, style(), Color{});
}

}  // namespace tl
