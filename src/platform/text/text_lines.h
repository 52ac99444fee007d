#pragma once
// The lines of a whole text at one scale of its size: each paragraph wrapped to the width, with
// every line's ascent and descent from the faces and sizes drawn on it. Best fit measures
// several scales of the same shaped paragraphs.

#include <cstddef>
#include <vector>

#include "platform/text/line_breaker.h"
#include "platform/text/paragraph_shaper.h"

namespace tl {

struct TextLine {
    std::size_t paragraph = 0;
    LineSpan span;
    float ascent = 0, descent = 0;  // pixels
};

// Distance from this line's top to the next line's top.
inline float lineAdvance(const TextLine& line, float lineSpacing) {
    return (line.ascent + line.descent) * lineSpacing;
}

struct TextLines {
    std::vector<TextLine> lines;
    float width = 0;        // widest line
    float height = 0;       // from the first line's top to the last line's bottom
    bool cutsWord = false;  // some word was wider than the line and was cut
};

struct ShapedText {
    std::vector<ShapedParagraph> paragraphs;
    std::vector<std::vector<bool>> opportunities;  // per paragraph
    const FontFace* primary = nullptr;             // gives empty lines their height
    float baseSize = 0;
};

TextLines breakLines(const ShapedText& shaped, std::u32string_view text, float scale,
                     float maxWidth, float lineSpacing);

}  // namespace tl
