/*
 * Maps layer names to small indexes and to bits of a 32-bit mask. An index is the name's position
 * in a list that only grows, so it stays valid once given out, and the other lookups go through
 * the same linear search.
 */
#include "platform/scene/layers.h"

#include <algorithm>

namespace tl {

std::optional<int> LayerTable::add(std::string_view name) {
    if (auto known = index(name))
        return known;
    if (count() >= kMaxLayers)
        return std::nullopt;
    names_.emplace_back(name);
    return count() - 1;
}

std::optional<int> LayerTable::index(std::string_view name) const {
    const auto it = std::find(names_.begin(), names_.end(), name);
    if (it == names_.end())
        return std::nullopt;
    return static_cast<int>(it - names_.begin());
}

const std::string& LayerTable::name(int index) const {
    static const std::string unknown;
    if (index < 0 || index >= count())
        return unknown;
    return names_[static_cast<size_t>(index)];
}

std::uint32_t LayerTable::mask(const std::vector<std::string>& names) const {
    std::uint32_t bits = 0;
    for (const std::string& n : names)
        bits |= bit(n);
    return bits;
}

std::uint32_t LayerTable::bit(std::string_view name) const {
    const std::optional<int> i = index(name);
    // The cap in add keeps the shift at 31 or less; index 3 gives 8.
    return i ? 1u << *i : 0u;
}

}  // namespace tl
