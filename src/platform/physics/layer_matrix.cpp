/*
 * Writes each pair into both layers' rows, so that collide() gives the same answer whichever layer
 * comes first.
 */
#include "platform/physics/layer_matrix.h"

namespace tl {

void LayerMatrix::setCollide(int a, int b, bool collide) {
    if (!inRange(a) || !inRange(b))
        return;
    const auto bitA = std::uint32_t{1} << a;
    const auto bitB = std::uint32_t{1} << b;
    if (collide) {
        rows_[a] |= bitB;
        rows_[b] |= bitA;
    } else {
        rows_[a] &= ~bitB;
        rows_[b] &= ~bitA;
    }
}

}  // namespace tl
