/*
 * Builds the one-line text style of a control from its font settings, with the colour chosen by
 * the caller.
 */
#include "platform/ui/ui_text_fields.h"

namespace tl {

TextStyle UiTextFields::lineStyle(Color color) const {
    TextStyle style;
    style.font = font;
    style.size = fontSize;
    style.color = color;
    style.horizontal = HorizontalAlignment::left;
    style.vertical = VerticalAlignment::middle;
    style.wrap = false;
    style.richText = false;
    return style;
}

}  // namespace tl
