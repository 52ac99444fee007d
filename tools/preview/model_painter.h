#pragma once
// Draws model trees with the renderer: each node's model JSON is read once, built into a mesh
// and drawn at the node's world placement, tinted by its colour. Also measures what a tree
// covers, so a camera can frame it.

#include <map>
#include <string>

#include "model_tree.h"
#include "platform/render/mesh_description.h"
#include "platform/render/renderer.h"

namespace tl {

struct Bounds {
    Vec3 low{1e9f, 1e9f, 1e9f};
    Vec3 high{-1e9f, -1e9f, -1e9f};

    bool empty() const { return low.x > high.x; }
    void add(Vec3 p);
    Vec3 centre() const { return (low + high) * 0.5f; }
    float radius() const { return (high - low).length() * 0.5f; }
};

class ModelPainter {
  public:
    ModelPainter(World& world, Renderer& renderer) : world_(world), renderer_(renderer) {}

    void draw(const ModelNode& node, const Mat4& parent);
    void measure(const ModelNode& node, const Mat4& parent, Bounds& bounds);

  private:
    const MeshDescription& description(const std::string& path);

    World& world_;
    Renderer& renderer_;
    std::map<std::string, MeshDescription> descriptions_;
};

}  // namespace tl
