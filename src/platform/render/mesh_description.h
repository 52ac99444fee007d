#pragma once
// What a procedural model is made of: primitives (box, rounded box, cylinder, sphere, capsule,
// plane) and groups of them, each with its own placement and vertex colour. Read from content
// JSON; two equal descriptions give the same key, so the renderer builds each model once.
//
// JSON: a node is either a shape or a group:
//   {"shape": "box", "size": [x, y, z], "position": [..], "rotation": [deg..], "scale": [..],
//    "color": [r, g, b(, a)] or "#rrggbb"}
//   {"parts": [node, ...], "position": ..., "rotation": ..., "scale": ..., "color": ...}
// Shape fields: box/plane: size (plane: [x, z]); roundedBox: size, radius, segments;
// cylinder: radius, height, segments; sphere: radius, segments, rings;
// capsule: radius, height (total), segments, rings. A group's colour tints its parts. A model
// holds at most content_limits::kModelParts primitives.

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/content/content_document.h"

namespace tl {

enum class MeshShape { box, roundedBox, cylinder, sphere, capsule, plane };

struct MeshPart {
    MeshShape shape = MeshShape::box;
    // shape measures
    Vec3 size{1, 1, 1};
    float radius = 0.5f;
    float height = 1;
    int segments = 12;
    int rings = 8;
    // placement within the model (groups folded in), and the vertex colour
    Mat4 placement;
    Color color;
};

struct MeshDescription {
    // Every primitive, flattened: groups are folded into each part's placement and colour.
    std::vector<MeshPart> parts;

    // Throws ContentError naming the file and the field at fault.
    static MeshDescription read(const ContentDocument& document);
    // Same text for equal descriptions; the mesh cache's key.
    std::string key() const;
};

}  // namespace tl
