#include "platform/ui/sprite_library.h"

#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "platform/scene/content_error.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/scene_builder.h"
#include "platform/ui/sprite_shapes.h"

namespace tl {

template <>
struct EnumNames<ShapeKind> {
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

std::optional<SpriteShape> builtIn(std::string_view kind) {
    const float side = kBuiltInSide, half = side / 2;
    SpriteShape shape;
    shape.color = {1, 1, 1, 1};
    if (kind == "circle") {
        shape.kind = ShapeKind::circle;
        shape.centre = {half, half};
        shape.radius = half - 1;
    } else if (kind == "rounded") {
        shape.min = {0, 0};
        shape.size = {side, side};
        shape.radius = side / 4;
    } else if (kind == "ring") {
        shape.kind = ShapeKind::circle;
        shape.centre = {half, half};
        shape.radius = half - 1;
        shape.stroke = side / 8;
    } else if (kind == "star") {
        shape.kind = ShapeKind::polygon;
        shape.points = starPoints({half, half - 2}, 5, half - 1, half * 0.45f);
    } else if (kind == "check") {
        shape.kind = ShapeKind::polygon;
        shape.points = {{6, 34}, {16, 44}, {26, 30}, {50, 58}, {60, 48}, {26, 10}};
    } else {
        return std::nullopt;
    }
    return shape;
}

}  // namespace

struct SpriteLibrary::Drawing {
    int width = 0, height = 0;
    std::vector<SpriteShape> shapes;
};

SpriteLibrary::Drawing SpriteLibrary::read(World& world, const std::string& relativePath) {
    const nlohmann::json document = SceneBuilder::readFile(world, relativePath);
    FieldReader reader(world, relativePath);
    constexpr int kMaxSide = 2048;
    std::vector<SpriteShape> shapes;
    if (document.is_array()) {
        FieldTraits<std::vector<SpriteShape>>::read(document, shapes, reader);
        const Vec2 size = boundsOf(shapes);
        if (size.x > kMaxSide || size.y > kMaxSide)
            reader.fail("the shapes reach past " + std::to_string(kMaxSide) + " pixels");
        return {static_cast<int>(std::ceil(size.x)), static_cast<int>(std::ceil(size.y)),
                std::move(shapes)};
    }
    if (!document.is_object())
        reader.fail("expected an object with width, height and shapes");
    int width = 0, height = 0;
    for (const auto& [key, value] : document.items()) {
        FieldReader::Scope scope(reader, key);
        if (key == "width") {
            FieldTraits<int>::read(value, width, reader);
        } else if (key == "height") {
            FieldTraits<int>::read(value, height, reader);
        } else if (key == "shapes") {
            FieldTraits<std::vector<SpriteShape>>::read(value, shapes, reader);
        } else {
            reader.fail("unknown field");
        }
    }
    for (const auto& [name, side] : {std::pair{"width", width}, std::pair{"height", height}}) {
        if (side < 1 || side > kMaxSide) {
            FieldReader::Scope scope(reader, name);
            reader.fail("expected a whole number from 1 to " + std::to_string(kMaxSide));
        }
    }
    return {width, height, std::move(shapes)};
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
            throw ContentError(std::string(name), "", "no such built-in shape");
        return;
    }
    read(world, std::string(name));
}

std::shared_ptr<const Image> SpriteLibrary::find(std::string_view name) {
    if (name.empty())
        return nullptr;
    if (const auto known = pictures_.find(name); known != pictures_.end())
        return known->second;
    std::shared_ptr<const Image> picture;
    if (name.starts_with(kBuiltInPrefix)) {
        if (auto shape = builtIn(name.substr(kBuiltInPrefix.size())))
            picture =
                std::make_shared<const Image>(paintShapes(kBuiltInSide, kBuiltInSide, {*shape}));
        else
            Log::error("no built-in sprite \"" + std::string(name) + "\"");
    } else {
        try {
            picture = std::make_shared<const Image>(load(world_, std::string(name)));
        } catch (const ContentError& e) {
            Log::error(e.what());
        }
    }
    pictures_.emplace(std::string(name), picture);
    return picture;
}

}  // namespace tl
