#pragma once
// Named object layers ("Default" is 0). Content may add names; at most 32 exist, so a set of
// layers fits a 32-bit mask.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

class LayerTable {
  public:
    static constexpr int kMaxLayers = 32;
    LayerTable() : names_{"Default"} {}

    // The index of `name`, adding it when new; nullopt when the table is full.
    std::optional<int> add(std::string_view name);
    std::optional<int> index(std::string_view name) const;
    const std::string& name(int index) const;
    int count() const { return static_cast<int>(names_.size()); }
    // A mask with the bits of the named layers (unknown names are skipped).
    std::uint32_t mask(const std::vector<std::string>& names) const;
    // The named layer's bit; 0 when there is no such layer.
    std::uint32_t bit(std::string_view name) const;

  private:
    std::vector<std::string> names_;
};

}  // namespace tl
