#pragma once
// The model files a tree shows, each read once, and the box a posed tree covers: the preview
// frames its camera with it and the content tests check that feet meet the ground with it.

#include <map>
#include <string>

#include "model_tree.h"
#include "platform/render/mesh_description.h"

namespace tl {

class ModelFiles {
  public:
    explicit ModelFiles(World& world) : world_(world) {}
    // Throws ContentError naming the file and the field at fault.
    const MeshDescription& description(const std::string& path);

  private:
    World& world_;
    std::map<std::string, MeshDescription> descriptions_;
};

struct Bounds {
    Vec3 low{1e9f, 1e9f, 1e9f};
    Vec3 high{-1e9f, -1e9f, -1e9f};

    bool empty() const { return low.x > high.x; }
    void add(Vec3 p);
    Vec3 centre() const { return (low + high) * 0.5f; }
    float radius() const { return (high - low).length() * 0.5f; }
};

// Adds the corners of every part's box (round shapes by their radius and height) of the active
// nodes under `node`, placed by `parent`.
void measure(ModelFiles& files, const ModelNode& node, const Mat4& parent, Bounds& bounds);

}  // namespace tl
