#pragma once
// The triangles of a procedural model, ready for upload: every triangle has its own three
// vertices with the face's normal (flat shading), the part's colour and a texture coordinate.

#include <vector>

#include "platform/base/math.h"
#include "platform/render/mesh_description.h"

namespace tl {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Color color;
    Vec2 uv;
};

// Three vertices a triangle, counter-clockwise seen from outside; degenerate ones are left out.
std::vector<MeshVertex> buildMeshGeometry(const MeshDescription& description);

}  // namespace tl
