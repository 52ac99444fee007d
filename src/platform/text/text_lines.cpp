/*
 * Wraps shaped paragraphs into lines at a given scale and totals their extent. Per-character
 * advances are converted to pixels, the wrapper picks the spans, and each line then gets its
 * height from the faces on it.
 */
#include "platform/text/text_lines.h"

#include <algorithm>
#include <cmath>

namespace tl {
namespace {

// Raises the line's ascent and descent to the largest among its runs, so they must start at zero.
void measure(TextLine& line, const ShapedParagraph& paragraph, const ShapedText& shaped,
             float scale) {
    // Trailing spaces count only when the line holds nothing else.
    const std::size_t end =
        line.span.contentEnd > line.span.begin ? line.span.contentEnd : line.span.end;
    for (const ShapedRun& run : paragraph.runsOf(line.span.begin, end)) {
        if (!run.face)
            continue;
        const float ppu = run.pixelsPerUnit(scale);
        line.ascent = std::max(line.ascent, run.face->ascender() * ppu);
        line.descent = std::max(line.descent, run.face->descender() * ppu);
    }
    // Empty lines, and lines no face can draw, take the primary face's height, rounded to whole
    // pixels as in ShapedRun::pixelSize.
    if (line.ascent + line.descent <= 0 && shaped.primary) {
        const float ppu =
            std::max(1.0f, std::round(shaped.baseSize * scale)) / shaped.primary->unitsPerEm();
        line.ascent = shaped.primary->ascender() * ppu;
        line.descent = shaped.primary->descender() * ppu;
    }
}

}  // namespace

// `text` must be the one that was shaped, since paragraph offsets index into it.
TextLines breakLines(const ShapedText& shaped, std::u32string_view text, float scale,
                     float maxWidth, float lineSpacing) {
    TextLines out;
    std::vector<float> widths;
    for (std::size_t p = 0; p < shaped.paragraphs.size(); ++p) {
        const ShapedParagraph& paragraph = shaped.paragraphs[p];
        widths.resize(paragraph.length);
        for (std::size_t i = 0; i < paragraph.length; ++i) {
            widths[i] = paragraph.advancePixels(i, scale);
        }
        const std::u32string_view chars = text.substr(paragraph.offset, paragraph.length);
        for (const LineSpan& span :
             wrapLines(chars, widths, shaped.opportunities[p], paragraph.clusterStart, maxWidth)) {
            TextLine line{p, span, 0, 0};
            measure(line, paragraph, shaped, scale);
            out.width = std::max(out.width, span.width);
            out.cutsWord = out.cutsWord || span.cutsWord;
            out.lines.push_back(line);
        }
    }
    for (std::size_t i = 0; i < out.lines.size(); ++i) {
        const TextLine& line = out.lines[i];
        // Spacing applies between lines only: two lines of 20 at spacing 1.5 make 30 + 20 = 50.
        out.height +=
            i + 1 < out.lines.size() ? lineAdvance(line, lineSpacing) : line.ascent + line.descent;
    }
    return out;
}

}  // namespace tl
