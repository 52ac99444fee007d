/*
 * Draws a tree depth first, multiplying each node's local matrix onto its parent's; an inactive
 * node hides its whole subtree, and models come through the shared ModelFiles cache.
 */
#include "model_painter.h"

namespace tl {

void ModelPainter::draw(const ModelNode& node, const Mat4& parent) {
    if (!node.active)
        return;
    const Mat4 world = parent * node.local();
    if (!node.model.empty()) {
        Material material;
        material.color = node.tint;
        renderer_.drawMesh(renderer_.mesh(files_.description(node.model)), material, world);
    }
    for (const ModelNode& child : node.children)
        draw(child, world);
}

}  // namespace tl
