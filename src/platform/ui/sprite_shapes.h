#pragma once
// Vector shapes a sprite is painted from, and the painter that rasterises them (anti-aliased,
// in order, each over the ones before) into an RGBA picture. Sprite space is pixels with the
// origin at the bottom-left, y up. In content a shape is a JSON object with the field names
// below, for example
//   {"kind": "rectangle", "min": [0, 0], "size": [64, 40], "radius": 6, "color": "#3A7BD5",
//    "gradient": "vertical", "colorTo": "#FFFFFF"}
//   {"kind": "circle", "centre": [32, 32], "radius": 30, "stroke": 4, "color": "#FFCC00"}
//   {"kind": "polygon", "points": [[0, 0], [64, 0], [32, 64]], "color": "#D52B1E"}

#include <vector>

#include "platform/base/math.h"
#include "platform/render/render_types.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace tl {

enum class ShapeKind { rectangle, circle, polygon };
enum class GradientKind { none, vertical, horizontal, radial };

struct SpriteShape {
    static void describe(TypeBuilder<SpriteShape>& type);

    ShapeKind kind = ShapeKind::rectangle;
    // rectangle: min corner and size, with rounded corners of `radius`
    Vec2 min, size;
    float radius = 0;
    // circle: centre and radius (above)
    Vec2 centre;
    // polygon: corners in order (stars are built as polygons)
    std::vector<Vec2> points;
    // > 0: only a band of this width along the outline is painted (rings, frames)
    float stroke = 0;
    // colour, or a gradient from `color` (bottom / left / centre) to `colorTo`
    Color color;
    GradientKind gradient = GradientKind::none;
    Color colorTo;
    // true: the shape clears what was painted before it (a hole through a gear or a key)
    bool cut = false;
};

// A star's corners: `count` points between radii `outer` and `inner`, the first one straight up.
std::vector<Vec2> starPoints(Vec2 centre, int count, float outer, float inner);

Image paintShapes(int width, int height, const std::vector<SpriteShape>& shapes);

// What painting costs, in distance measures: each shape is measured at the pixels around its
// outline, a polygon along each of its edges, and every pixel is written once.
double paintingWork(int width, int height, const std::vector<SpriteShape>& shapes);

}  // namespace tl
