#pragma once
// Which pairs of layers collide. Every pair does until told otherwise; the matrix is symmetric.
// Layer indices outside 0..31 never collide with anything.

#include <array>
#include <cstdint>

#include "platform/scene/layers.h"

namespace tl {

class LayerMatrix {
  public:
    LayerMatrix() { rows_.fill(~std::uint32_t{0}); }

    void setCollide(int a, int b, bool collide);
    // Inline: every step asks it for hundreds of pairs.
    bool collide(int a, int b) const {
        return inRange(a) && inRange(b) && ((rows_[a] >> b) & 1u) != 0;
    }

  private:
    static bool inRange(int layer) { return layer >= 0 && layer < LayerTable::kMaxLayers; }
    std::array<std::uint32_t, LayerTable::kMaxLayers> rows_{};
};

}  // namespace tl
