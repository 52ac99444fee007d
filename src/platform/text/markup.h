#pragma once
// The rich-text mark-up of labels: <color=NAME|#RGB[A]|#RRGGBB[AA]>, <b>, <i>, <size=N> and their
// closing tags, nestable. Parsing turns the source into plain characters, each carrying the
// style it was written in, so that colour survives shaping and bidi reordering.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"

namespace tl {

// Style of one character of the plain text
struct CharStyle {
    Color color;
    bool bold = false;
    float size = 0;  // pixels; 0 means the label's own size
    constexpr bool operator==(const CharStyle&) const = default;
};

struct StyledText {
    std::u32string text;
    std::vector<CharStyle> styles;  // one per character of `text`
};

// Parsing
// Known tags are applied, other well-formed tags are dropped, and anything malformed (a bad
// colour, a closing tag with nothing open, a '<' without '>') stays as literal text. Tabs become
// spaces and carriage returns are dropped. With `richText` false the text is taken as it stands.
StyledText parseMarkup(std::u32string_view source, Color baseColor, bool richText = true);

// A colour name (lime, red, ...) or #RGB, #RGBA, #RRGGBB, #RRGGBBAA; nothing when invalid.
std::optional<Color> parseColor(std::u32string_view value);

}  // namespace tl
