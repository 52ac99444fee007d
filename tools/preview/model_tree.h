#pragma once
// A template file read as a plain tree of placed parts: each object's name, local placement and
// the model it shows through its "MeshRenderer" component. Other components are skipped, so a
// template can be looked at and checked before every game component type exists. Includes are
// followed as the scene builder follows them. Faults throw ContentError naming file and field.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace tl {

class World;

struct ModelNode {
    std::string name;
    Vec3 position{};
    Quat rotation{};
    Vec3 scale{1, 1, 1};
    bool active = true;
    // Content path of the model JSON; empty when the object shows nothing itself.
    std::string model;
    Color tint;
    std::vector<ModelNode> children;

    // The descendant at a slash path ("Hips/Spine/Head"); "" is this node.
    ModelNode* find(const std::string& path);
    // The first descendant of that name, depth first in child order (as items find their bone).
    ModelNode* findDescendant(const std::string& name);
    Mat4 local() const { return Mat4::trs(position, rotation, scale); }
};

// The single root object of the template file `path` (relative to the world's content folder).
ModelNode readModelTree(World& world, const std::string& path);

// Every node path below `root` ("Hips", "Hips/Spine", ...), depth first.
std::vector<std::string> nodePaths(const ModelNode& root);

}  // namespace tl
