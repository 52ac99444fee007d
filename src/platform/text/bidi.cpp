/*
 * Resolves the direction of mixed text and orders it for display, as two separate steps that share
 * no state. The first passes a whole paragraph to FriBidi, which works from character types and
 * bracket pairs, and falls back to one uniform level. The second permutes item indices by repeated
 * reversal and needs only their levels.
 */
#include "platform/text/bidi.h"

#include <fribidi.h>

#include <algorithm>

namespace tl {

std::vector<int> bidiLevels(std::u32string_view paragraph, TextDirection direction) {
    const auto length = static_cast<FriBidiStrIndex>(paragraph.size());
    // Prefilled with the base level, so the failure path below can return it unchanged.
    std::vector<int> levels(paragraph.size(), direction == TextDirection::rightToLeft ? 1 : 0);
    if (length == 0)
        return levels;
    const auto* text = reinterpret_cast<const FriBidiChar*>(paragraph.data());
    std::vector<FriBidiCharType> types(paragraph.size());
    std::vector<FriBidiBracketType> brackets(paragraph.size());
    std::vector<FriBidiLevel> resolved(paragraph.size());
    fribidi_get_bidi_types(text, length, types.data());
    fribidi_get_bracket_types(text, length, types.data(), brackets.data());
    // Without a fixed direction, FriBidi takes it from the first strong character, or left to
    // right if there is none.
    FriBidiParType base = direction == TextDirection::rightToLeft   ? FRIBIDI_PAR_RTL
                          : direction == TextDirection::leftToRight ? FRIBIDI_PAR_LTR
                                                                    : FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base,
                                            resolved.data()) == 0) {
        return levels;  // out of memory in FriBidi: draw in the base direction
    }
    std::copy(resolved.begin(), resolved.end(), levels.begin());
    return levels;
}

std::vector<std::size_t> visualOrder(const std::vector<int>& levels) {
    std::vector<std::size_t> order(levels.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    if (levels.empty())
        return order;
    const int highest = *std::max_element(levels.begin(), levels.end());
    // Starting above the highest level means that without an odd level the loop below never runs
    // and logical order stands.
    int lowestOdd = highest + 1;
    for (const int level : levels) {
        if (level % 2 == 1)
            lowestOdd = std::min(lowestOdd, level);
    }
    // From the highest level down to the lowest odd one, reverse every maximal sequence of
    // items at that level or above.
    for (int level = highest; level >= lowestOdd; --level) {
        // Levels 0 1 2 2 1 give 0 1 3 2 4 after level 2, then 0 4 2 3 1 after level 1.
        std::size_t i = 0;
        while (i < order.size()) {
            // Levels stay in logical order, so they are looked up through the permutation.
            if (levels[order[i]] < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < order.size() && levels[order[j]] >= level)
                ++j;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                         order.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    return order;
}

}  // namespace tl
