#pragma once
// Bidirectional text: embedding levels of a paragraph from FriBidi, and the visual order of a
// line's runs from their levels.

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/text/text_layout.h"

namespace tl {

// One level per character; odd levels run right to left.
std::vector<int> bidiLevels(std::u32string_view paragraph, TextDirection direction);

// Indices of items (given in logical order) in left-to-right display order.
std::vector<std::size_t> visualOrder(const std::vector<int>& levels);

}  // namespace tl
