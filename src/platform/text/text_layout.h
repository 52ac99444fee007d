#pragma once
// A laid-out text as the renderer draws it: glyph quads in pixels (x to the right, y downwards,
// in the same space as the layout box) with their atlas coordinates and colour, plus the
// measured extent. And the style a label asks its text to be laid out in.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace tl {

// Placement and direction
enum class HorizontalAlignment { left, center, right };
enum class VerticalAlignment { top, middle, bottom };
// Paragraph direction; automatic takes each paragraph's first strong character.
enum class TextDirection { automatic, leftToRight, rightToLeft };

struct TextStyle {
    std::string font = "NotoSans-Regular";
    float size = 24;  // pixels
    Color color;      // colour of text outside <color> tags; its alpha also fades tagged text
    HorizontalAlignment horizontal = HorizontalAlignment::left;
    VerticalAlignment vertical = VerticalAlignment::top;
    TextDirection direction = TextDirection::automatic;
    float lineSpacing = 1;  // multiple of the font's line height
    bool wrap = true;
    bool richText = true;  // false for text from players or servers: tags are shown as typed
    // Best fit: the largest whole size in [minSize, maxSize] at which the text fits the box
    // without cutting a word.
    bool bestFit = false;
    float minSize = 10;
    float maxSize = 40;

    bool operator==(const TextStyle&) const = default;
};

// The rectangle to lay out in: top-left corner and size, pixels.
struct TextBox {
    Vec2 position;
    Vec2 size;
};

struct GlyphQuad {
    Vec2 min, max;      // pixels
    Vec2 uvMin, uvMax;  // atlas texture coordinates
    Color color;
    std::uint32_t sourceIndex = 0;  // character index in the text with the mark-up removed
    std::uint32_t glyphId = 0;      // 0 is the face's missing-glyph box
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    Vec2 boundsMin, boundsMax;  // union of the line boxes
    float fontSize = 0;         // the size used (after best fit)
    int lineCount = 0;
    int missingGlyphs = 0;           // characters no face could draw
    std::size_t glyphsLookedAt = 0;  // the work of placing: about one per glyph of the text
    bool fits = true;                // the lines fit inside the box
    bool cutsWord = false;           // a word wider than the box was cut between its letters
    std::uint64_t atlasEpoch = 0;    // lay out again once the atlas epoch differs
};

}  // namespace tl
