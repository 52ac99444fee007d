#pragma once
// A paragraph cut into runs of one direction, script, face and size, each shaped by HarfBuzz in
// font units, with what line breaking needs per character. Colour never cuts a run, so a
// colour change inside an Arabic word keeps the word joined.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/text/font_library.h"
#include "platform/text/markup.h"
#include "platform/text/text_layout.h"

namespace tl {

struct ShapedGlyph {
    std::uint32_t glyph = 0;
    std::uint32_t cluster = 0;  // first character of its cluster, counted in the paragraph
    float advance = 0, xOffset = 0, yOffset = 0;  // font units
};

struct ShapedRun {
    std::size_t begin = 0, end = 0;  // characters of the paragraph
    FontFace* face = nullptr;
    int level = 0;
    float size = 0;                   // pixels before best fit
    std::vector<ShapedGlyph> glyphs;  // display order within the run

    // The whole pixel size the run is drawn at when the label's size is scaled by `scale`.
    int pixelSize(float scale) const;
    float pixelsPerUnit(float scale) const;
    // The glyphs of characters [from, to) of the paragraph: one stretch, as clusters run
    // monotonic in display order (rising left to right, falling right to left).
    std::span<const ShapedGlyph> glyphsOf(std::size_t from, std::size_t to) const;
};

struct ShapedParagraph {
    std::size_t offset = 0;  // first character in the whole text
    std::size_t length = 0;
    std::vector<ShapedRun> runs;
    std::vector<std::size_t> runOf;  // per character
    std::vector<float> advance;      // per character: its cluster's advance, font units
    std::vector<bool> clusterStart;  // per character: a cluster begins here

    float advancePixels(std::size_t i, float scale) const {
        return advance[i] * runs[runOf[i]].pixelsPerUnit(scale);
    }
    // The runs that hold characters [from, to): one stretch of `runs`, empty when to <= from.
    std::span<const ShapedRun> runsOf(std::size_t from, std::size_t to) const;
};

// The faces the label asks for; either may be missing, then the fallbacks draw everything.
struct RequestedFaces {
    FontFace* regular = nullptr;
    FontFace* bold = nullptr;
};

ShapedParagraph shapeParagraph(const StyledText& text, std::size_t begin, std::size_t end,
                               float baseSize, TextDirection direction,
                               const RequestedFaces& requested, FontLibrary& library);

}  // namespace tl
