/*
 * Splits a paragraph into lines in two passes. breakOpportunities marks the characters that may
 * begin a line, and wrapLines then fills each line greedily, going back to the last marked
 * position when a character overflows. Both index by character, so the vectors passed in need an
 * entry for each one.
 */
#include "platform/text/line_breaker.h"

#include <algorithm>

namespace tl {
namespace {

// Tolerance for widths that equal the line width up to rounding.
constexpr float kWidthSlack = 0.01f;

bool isBreakingSpace(char32_t c) {
    return c == U' ' || c == 0x3000 || c == 0x200B;
}

// The first range also holds kana and CJK punctuation, which is why callers check the start and
// end rules too. Hangul syllables are outside, so Korean words break at spaces and hyphens.
bool isIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing punctuation, small kana and prolonged sound marks may not begin a line.
bool mayNotStartLine(char32_t c) {
    static constexpr std::u32string_view kClosers =
        U")]}>,.!?:;%\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF1A\uFF1B\uFF09\uFF3D\uFF5D"
        U"\u300D\u300F\u3011\u3015\u3009\u300B\u3017\u3019\u30FC\u30FB\u309D\u309E\u30FD\u30FE"
        U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E"
        U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6";
    return kClosers.find(c) != std::u32string_view::npos;
}

// Opening brackets may not end a line.
bool mayNotEndLine(char32_t c) {
    static constexpr std::u32string_view kOpeners =
        U"([{<\uFF08\uFF3B\uFF5B\u300C\u300E\u3010\u3014\u3008\u300A\u3016\u3018";
    return kOpeners.find(c) != std::u32string_view::npos;
}

}  // namespace

std::vector<bool> breakOpportunities(std::u32string_view paragraph,
                                     const std::vector<bool>& clusterStart) {
    std::vector<bool> opportunities(paragraph.size(), false);
    for (std::size_t i = 1; i < paragraph.size(); ++i) {
        const char32_t before = paragraph[i - 1];
        const char32_t here = paragraph[i];
        // Barring a break before a space keeps a run of spaces at the end of its line: "a  b" can
        // break only before the b.
        if (!clusterStart[i] || isBreakingSpace(here))
            continue;
        const bool afterSpace = isBreakingSpace(before);
        // A hyphen inside a word ("GRATIS-MÜNZEN") may end a line.
        const bool afterHyphen = before == U'-' && i >= 2 && !isBreakingSpace(paragraph[i - 2]);
        const bool ideographic = (isIdeographic(before) || isIdeographic(here)) &&
                                 !mayNotStartLine(here) && !mayNotEndLine(before);
        opportunities[i] = afterSpace || afterHyphen || ideographic;
    }
    return opportunities;
}

std::vector<LineSpan> wrapLines(std::u32string_view paragraph, const std::vector<float>& widths,
                                const std::vector<bool>& opportunities,
                                const std::vector<bool>& clusterStart, float maxWidth) {
    const std::size_t n = paragraph.size();
    // Trailing spaces stay inside [begin, end) but outside contentEnd and width; a line of spaces
    // alone has width 0.
    const auto finish = [&](std::size_t begin, std::size_t end) {
        LineSpan line{begin, end, end, 0};
        while (line.contentEnd > begin && isBreakingSpace(paragraph[line.contentEnd - 1])) {
            --line.contentEnd;
        }
        for (std::size_t i = begin; i < line.contentEnd; ++i)
            line.width += widths[i];
        return line;
    };
    std::vector<LineSpan> lines;
    std::size_t begin = 0;
    do {
        std::size_t end = n;
        bool cut = false;
        std::size_t lastOpportunity = begin;
        std::size_t lastCluster = begin;
        float width = 0;
        // With "ab cd", 10 pixels per character and maxWidth 30, the c brings the width to 40. Its
        // own opportunity, recorded just before, ends the line at 3, giving content "ab" of width
        // 20 and leaving "cd".
        for (std::size_t i = begin; i < n; ++i) {
            if (i > begin && opportunities[i])
                lastOpportunity = i;
            if (i > begin && clusterStart[i])
                lastCluster = i;
            width += widths[i];
            // Spaces may hang past the edge, and the first character is always accepted so that
            // every line advances.
            if (isBreakingSpace(paragraph[i]) || width <= maxWidth + kWidthSlack || i == begin) {
                continue;
            }
            if (lastOpportunity > begin) {
                end = lastOpportunity;
            } else if (lastCluster > begin) {
                end = lastCluster;  // a word wider than the line
                cut = true;
            } else {
                // At the next cluster start lastCluster moves past begin, and the line is cut
                // there if still too wide.
                continue;  // a single cluster wider than the line stays whole
            }
            break;
        }
        lines.push_back(finish(begin, end));
        lines.back().cutsWord = cut;
        begin = end;
    } while (begin < n);
    return lines;
}

}  // namespace tl
