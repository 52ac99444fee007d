#pragma once
// Draws model trees with the renderer: each node's model is built into a mesh once and drawn at
// the node's world placement, tinted by its colour.

#include "model_bounds.h"
#include "platform/render/renderer.h"

namespace tl {

class ModelPainter {
  public:
    ModelPainter(ModelFiles& files, Renderer& renderer) : files_(files), renderer_(renderer) {}

    void draw(const ModelNode& node, const Mat4& parent);

  private:
    ModelFiles& files_;
    Renderer& renderer_;
};

}  // namespace tl
