#pragma once
// Line breaking of one paragraph: where a line may end (after spaces and the hyphens of
// compound words; between CJK characters, minding the characters that may not start or end a
// line) and greedy wrapping to a width. A word wider than the line is cut between clusters.

#include <cstddef>
#include <string_view>
#include <vector>

namespace tl {

struct LineSpan {
    std::size_t begin = 0, end = 0;  // characters of the paragraph
    std::size_t contentEnd = 0;      // `end` without the trailing spaces, which are not drawn
    float width = 0;                 // pixels, without the trailing spaces
    bool cutsWord = false;           // ends inside a word that was wider than the line
};

// Opportunity before character i (entry 0 is always false).
std::vector<bool> breakOpportunities(std::u32string_view paragraph,
                                     const std::vector<bool>& clusterStart);

// `widths` holds each character's advance in pixels; a paragraph always gives at least one line.
std::vector<LineSpan> wrapLines(std::u32string_view paragraph, const std::vector<float>& widths,
                                const std::vector<bool>& opportunities,
                                const std::vector<bool>& clusterStart, float maxWidth);

}  // namespace tl
