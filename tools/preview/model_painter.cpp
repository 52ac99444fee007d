#include "model_painter.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/scene/scene_builder.h"

namespace tl {

void Bounds::add(Vec3 p) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
}

const MeshDescription& ModelPainter::description(const std::string& path) {
    if (const auto found = descriptions_.find(path); found != descriptions_.end())
        return found->second;
    MeshDescription read = MeshDescription::fromJson(SceneBuilder::readFile(world_, path), path);
    return descriptions_.emplace(path, std::move(read)).first->second;
}

void ModelPainter::draw(const ModelNode& node, const Mat4& parent) {
    if (!node.active)
        return;
    const Mat4 world = parent * node.local();
    if (!node.model.empty()) {
        Material material;
        material.color = node.tint;
        renderer_.drawMesh(renderer_.mesh(description(node.model)), material, world);
    }
    for (const ModelNode& child : node.children)
        draw(child, world);
}

void ModelPainter::measure(const ModelNode& node, const Mat4& parent, Bounds& bounds) {
    if (!node.active)
        return;
    const Mat4 world = parent * node.local();
    if (!node.model.empty()) {
        for (const MeshPart& part : description(node.model).parts) {
            // A part's extent: its box, or the box around its radius and height.
            const float round = std::max(part.radius, part.height * 0.5f);
            const Vec3 half = part.shape == MeshShape::box || part.shape == MeshShape::roundedBox ||
                                      part.shape == MeshShape::plane
                                  ? part.size * 0.5f
                                  : Vec3{round, round, round};
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                 corner & 4 ? half.z : -half.z};
                bounds.add(world.transformPoint(part.placement.transformPoint(local)));
            }
        }
    }
    for (const ModelNode& child : node.children)
        measure(child, world, bounds);
}

}  // namespace tl
