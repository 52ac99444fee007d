/*
 * Resolves a sprite name to a painted picture and keeps the result for later requests. A name
 * starting with "shape:" is built from constants, while other non-empty names are read as content
 * files, measured against size and work limits, and then painted. Checking a name follows the same
 * reading path but stops before painting, so it reports the same content errors at less cost. Only
 * find uses the stored pictures; the static functions read the file again on each call.
 */
#include "platform/ui/sprite_library.h"

#include <algorithm>
#include <string>

#include "platform/content/content_error.h"
#include "platform/content/content_file.h"
#include "platform/content/content_limits.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/world.h"
#include "platform/ui/sprite_shapes.h"

namespace tl {

template <>
struct EnumNames<ShapeKind> {
    // Kept in the order of the enumerators, so a new kind needs its name at the matching position.
    static constexpr std::array<std::string_view, 3> names{"rectangle", "circle", "polygon"};
};
template <>
struct EnumNames<GradientKind> {
    static constexpr std::array<std::string_view, 4> names{"none", "vertical", "horizontal",
                                                           "radial"};
};

void SpriteShape::describe(TypeBuilder<SpriteShape>& type) {
    type.field("kind", &SpriteShape::kind)
        .field("min", &SpriteShape::min)
        .field("size", &SpriteShape::size)
        .field("radius", &SpriteShape::radius)
        .field("centre", &SpriteShape::centre)
        .field("points", &SpriteShape::points)
        .field("stroke", &SpriteShape::stroke)
        .field("color", &SpriteShape::color)
        .field("gradient", &SpriteShape::gradient)
        .field("colorTo", &SpriteShape::colorTo)
        .field("cut", &SpriteShape::cut);
}

namespace {

constexpr int kBuiltInSide = 64;
constexpr std::string_view kBuiltInPrefix = "shape:";

// The smallest picture that holds every shape, from the origin.
Vec2 boundsOf(const std::vector<SpriteShape>& shapes) {
    // Starting at 1 by 1 gives an empty list a valid picture size. Only the upper and right
    // extents count: parts of a shape left of or below the origin do not enlarge the picture and
    // are cut off. Strokes need no extra room because they are painted inward from the outline.
    Vec2 high{1, 1};
    auto include = [&high](Vec2 p) { high = {std::max(high.x, p.x), std::max(high.y, p.y)}; };
    for (const SpriteShape& s : shapes) {
        switch (s.kind) {
            case ShapeKind::rectangle:
                include(s.min + s.size);
                break;
            case ShapeKind::circle:
                include(s.centre + Vec2{s.radius, s.radius});
                break;
            case ShapeKind::polygon:
                for (const Vec2& p : s.points)
                    include(p);
                break;
        }
    }
    return high;
}

SpriteLibrary::Drawing checkedWork(SpriteLibrary::Drawing drawing, const ContentNode& shapes) {
    // The side limit bounds the pixels but not the number of shapes or corners, so the total work
    // is limited separately. A six-cornered polygon filling a 64 by 64 sprite counts 4096 + 6 *
    // 4096 = 28672. The node passed in decides where the error is reported.
    if (paintingWork(drawing.width, drawing.height, drawing.shapes) >
        content_limits::kSpritePaintWork) {
        shapes.fail("expected a sprite that paints in at most " +
                    std::to_string(static_cast<long long>(content_limits::kSpritePaintWork)) +
                    " steps (the pixels around each shape, a polygon counting each corner)");
    }
    return drawing;
}

// Returns nullopt for an unknown name, which check turns into a ContentError.
std::optional<SpriteShape> builtIn(std::string_view kind) {
    const float side = kBuiltInSide, half = side / 2;
    SpriteShape shape;
    shape.color = {1, 1, 1, 1};
    if (kind == "circle") {
        shape.kind = ShapeKind::circle;
        shape.centre = {half, half};
        // One pixel less than half the side leaves a margin for the soft edge: the circle spans 1
        // to 63.
        shape.radius = half - 1;
    } else if (kind == "rounded") {
        shape.min = {0, 0};
        shape.size = {side, side};
        shape.radius = side / 4;
    } else if (kind == "ring") {
        shape.kind = ShapeKind::circle;
        shape.centre = {half, half};
        shape.radius = half - 1;
        // The band runs inward from the outline, so with a radius of 31 and a stroke of 8 the hole
        // has a radius of 23.
        shape.stroke = side / 8;
    } else if (kind == "star") {
        shape.kind = ShapeKind::polygon;
        // A five-pointed star reaches its full radius upward but only about 0.81 of it downward.
        // Lowering the centre to y = 30 makes it span roughly 5 to 61, nearly centred in the
        // picture.
        shape.points = starPoints({half, half - 2}, 5, half - 1, half * 0.45f);
    } else if (kind == "check") {
        shape.kind = ShapeKind::polygon;
        // These corners are absolute positions in a 64-pixel square. Unlike the other shapes they
        // do not follow kBuiltInSide, so changing that constant means changing them too.
        shape.points = {{6, 34}, {16, 44}, {26, 30}, {50, 58}, {60, 48}, {26, 10}};
    } else {
        return std::nullopt;
    }
    return shape;
}

}  // namespace

SpriteLibrary::Drawing SpriteLibrary::read(World& world, const ContentDocument& document) {
    constexpr int kMaxSide = 2048;
    const ContentNode root = document.root();
    FieldReader reader(world, document.file());
    std::vector<SpriteShape> shapes;
    if (root.isList()) {
        FieldTraits<std::vector<SpriteShape>>::read(root, shapes, reader);
        const Vec2 size = boundsOf(shapes);
        // Tested while still floating point, because converting a float too large for an int is
        // undefined.
        if (!(size.x <= kMaxSide && size.y <= kMaxSide))
            root.fail("expected shapes within " + std::to_string(kMaxSide) + " pixels");
        // Rounded up so that a fractional edge keeps its last pixel: a width of 40.2 gives 41.
        return checkedWork({static_cast<int>(std::ceil(size.x)),
                            static_cast<int>(std::ceil(size.y)), std::move(shapes)},
                           root);
    }
    if (!root.isObject())
        root.expected("an object with width, height and shapes, or a list of shapes");
    root.allowFields({"width", "height", "shapes"});
    const int width = static_cast<int>(root["width"].whole(1, kMaxSide));
    const int height = static_cast<int>(root["height"].whole(1, kMaxSide));
    FieldTraits<std::vector<SpriteShape>>::read(root["shapes"], shapes, reader);
    return checkedWork({width, height, std::move(shapes)}, root["shapes"]);
}

SpriteLibrary::Drawing SpriteLibrary::read(World& world, const std::string& relativePath) {
    return read(world, readContentFile(world.contentDirectory(), relativePath));
}

Image SpriteLibrary::load(World& world, const std::string& relativePath) {
    const Drawing drawing = read(world, relativePath);
    return paintShapes(drawing.width, drawing.height, drawing.shapes);
}

void SpriteLibrary::check(World& world, std::string_view name) {
    if (name.empty())
        return;
    if (name.starts_with(kBuiltInPrefix)) {
        if (!builtIn(name.substr(kBuiltInPrefix.size())))
            throw ContentError(std::string(name), "", "expected the name of a built-in shape");
        return;
    }
    // The drawing is discarded; reading it is what raises the errors.
    read(world, std::string(name));
}

std::shared_ptr<const Image> SpriteLibrary::find(std::string_view name) {
    if (name.empty())
        return nullptr;
    // The map's transparent comparison lets a string_view be looked up without building a string.
    if (const auto known = pictures_.find(name); known != pictures_.end())
        return known->second;
    std::shared_ptr<const Image> picture;
    if (name.starts_with(kBuiltInPrefix)) {
        // Must come before builtIn is dereferenced below: an unknown name throws here instead of
        // reaching an empty optional.
        check(world_, name);
        picture = std::make_shared<const Image>(paintShapes(
            kBuiltInSide, kBuiltInSide, {*builtIn(name.substr(kBuiltInPrefix.size()))}));
    } else {
        picture = std::make_shared<const Image>(load(world_, std::string(name)));
    }
    // Reached only after painting succeeds, so a name that failed is tried again on the next call.
    // Entries stay for the library's lifetime, and later edits to a file are not picked up under a
    // name already stored.
    pictures_.emplace(std::string(name), picture);
    return picture;
}

}  // namespace tl
