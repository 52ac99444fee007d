/*
 * Flattens a model's tree of groups and shapes into a plain list of parts, and builds a text key
 * from that list. Reading goes depth first, and each group passes its combined placement and
 * colour down, so a finished part needs no link to its parents. The key covers each part's shape,
 * measures, colour and placement.
 */
#include "platform/render/mesh_description.h"

#include <cstdio>

#include "platform/content/content_limits.h"
#include "platform/content/content_math.h"

namespace tl {

namespace {

constexpr float kLargestMeasure = 1e4f;  // units: sizes, radii, heights

struct PartCollector {
    // Shared by all the recursive calls, so the shape limit counts the whole model and not one
    // group.
    std::vector<MeshPart>& out;

    // Appends the parts under `node`, placed by `parent` and tinted by `tint`.
    void collect(const ContentNode& node, const Mat4& parent, Color tint) const {
        if (!node.isObject())
            node.expected("an object");
        const bool isGroup = node.has("parts");
        // Equal answers mean the node has both fields or neither, and either case is refused.
        if (isGroup == node.has("shape"))
            node.expected("exactly one of \"shape\" or \"parts\"");
        // The node's own scale, rotation and position apply first, then the parent's. A child at x
        // 1 in a group at x 10 with scale 2 lands at x 12.
        const Mat4 placed =
            parent * Mat4::trs(readVec3(node["position"], positionRange(), {}),
                               Quat::euler(readVec3(node["rotation"], degreesRange(), {})),
                               readVec3(node["scale"], scaleRange(), {1, 1, 1}));
        const Color own = readColor(node["color"], {});
        // Colours multiply down the tree, alpha included: red 0.5 inside a group with red 0.5
        // gives 0.25.
        const Color tinted{own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a};
        if (isGroup) {
            node.allowFields({"parts", "position", "rotation", "scale", "color"});
            for (const ContentNode& part : node["parts"].items(1))
                collect(part, placed, tinted);
            return;
        }
        node.allowFields({"shape", "size", "radius", "height", "segments", "rings", "position",
                          "rotation", "scale", "color"});
        // Tested before the append, so a list already at the limit takes no more. Groups append
        // nothing themselves and do not count.
        if (out.size() >= content_limits::kModelParts) {
            node.fail("expected at most " + std::to_string(content_limits::kModelParts) +
                      " shapes in one model");
        }
        MeshPart part;
        part.shape = node["shape"].choice<MeshShape>({{"box", MeshShape::box},
                                                      {"roundedBox", MeshShape::roundedBox},
                                                      {"cylinder", MeshShape::cylinder},
                                                      {"sphere", MeshShape::sphere},
                                                      {"capsule", MeshShape::capsule},
                                                      {"plane", MeshShape::plane}});
        part.color = tinted;
        const NumberRange measure{0, kLargestMeasure};
        // A plane is given as two numbers, width along x and depth along z: [4, 6] becomes (4, 0,
        // 6). Without a size it is 1 by 1, whereas other shapes keep the default held in MeshPart.
        if (part.shape == MeshShape::plane) {
            const ContentNode size = node["size"];
            const Vec2 xz = size.present() ? readVec2(size, measure) : Vec2{1, 1};
            part.size = {xz.x, 0, xz.y};
        } else {
            part.size = readVec3(node["size"], measure, part.size);
        }
        // The part's own defaults serve as fallbacks here, so a field the content omits keeps the
        // value MeshPart starts with.
        part.radius = node["radius"].number(measure.low, measure.high, part.radius);
        part.height = node["height"].number(measure.low, measure.high, part.height);
        part.segments = static_cast<int>(node["segments"].whole(3, 64, part.segments));
        part.rings = static_cast<int>(node["rings"].whole(3, 64, part.rings));
        part.placement = placed;
        out.push_back(part);
    }
};

}  // namespace

// The collector lives for this one call and writes straight into description.parts; the root node
// starts from the default matrix and colour.
MeshDescription MeshDescription::read(const ContentDocument& document) {
    MeshDescription description;
    PartCollector{description.parts}.collect(document.root(), Mat4{}, Color{});
    return description;
}

// Parts are written in list order, so the same shapes listed in another order give another key.
// Sizes and placements are rounded to five significant digits: 1.000001 and 1.000002 both print as
// 1 and count as equal.
std::string MeshDescription::key() const {
    std::string text;
    // Room for the longest line: a float printed to five digits takes at most 11 characters, which
    // keeps the eleven values and their separators under 160.
    char line[160];
    for (const MeshPart& p : parts) {
        std::snprintf(line, sizeof line, "%d|%.5g,%.5g,%.5g|%.5g|%.5g|%d|%d|%.4g,%.4g,%.4g,%.4g|",
                      static_cast<int>(p.shape), p.size.x, p.size.y, p.size.z, p.radius, p.height,
                      p.segments, p.rings, p.color.r, p.color.g, p.color.b, p.color.a);
        text += line;
        // The matrix is printed number by number through the same buffer, since all of it at once
        // might not fit.
        for (const float v : p.placement.m) {
            std::snprintf(line, sizeof line, "%.5g,", v);
            text += line;
        }
        text += ';';
    }
    return text;
}

}  // namespace tl
