/*
 * Boxes a posed model tree by walking its active nodes, carrying each world matrix down to the
 * children, and feeding the transformed corners of the parts' boxes into one Bounds. Descriptions
 * come from the ModelFiles cache, so a model shown by several nodes is read from its file once.
 */
#include "model_bounds.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/scene/scene_builder.h"

namespace tl {

const MeshDescription& ModelFiles::description(const std::string& path) {
    if (const auto found = descriptions_.find(path); found != descriptions_.end())
        return found->second;
    // Parsed before the insert, so a file that throws leaves no entry behind. Map nodes don't
    // move, so references handed out earlier survive later inserts.
    MeshDescription read = MeshDescription::fromJson(SceneBuilder::readFile(world_, path), path);
    return descriptions_.emplace(path, std::move(read)).first->second;
}

void Bounds::add(Vec3 p) {
    // Bounds starts inverted, low at 1e9 and high at -1e9, so the first point sets both ends.
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
}

namespace {

Vec3 halfExtent(const MeshPart& part) {
    switch (part.shape) {
        case MeshShape::box:
        case MeshShape::roundedBox:
        case MeshShape::plane:
            return part.size * 0.5f;
        case MeshShape::sphere:
            return {part.radius, part.radius, part.radius};
        case MeshShape::cylinder:
        case MeshShape::capsule:
            return {part.radius, part.height * 0.5f, part.radius};
    }
    return {};
}

}  // namespace

void measure(ModelFiles& files, const ModelNode& node, const Mat4& parent, Bounds& bounds) {
    if (!node.active)
        return;
    const Mat4 world = parent * node.local();
    if (!node.model.empty()) {
        for (const MeshPart& part : files.description(node.model).parts) {
            const Vec3 half = halfExtent(part);
            // The bits of `corner` pick the signs: 5 is binary 101, so half (1, 2, 3) gives (1,
            // -2, 3). Rotation can make any corner the outermost, so all eight are transformed.
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                 corner & 4 ? half.z : -half.z};
                bounds.add(world.transformPoint(part.placement.transformPoint(local)));
            }
        }
    }
    for (const ModelNode& child : node.children)
        measure(files, child, world, bounds);
}

}  // namespace tl
