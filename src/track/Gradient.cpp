/*
 * Recolours a mesh in two passes: the first finds its lowest and highest coordinate along the
 * chosen axis, the second turns each vertex's place between them into a blend factor. The old
 * vertex colour, alpha included, is overwritten.
 */
#include "track/Gradient.h"

#include <algorithm>

#include "platform/scene/field_traits.h"

namespace tl {

// The names follow the numeric order of Type, Vertical being 0.
template <>
struct EnumNames<Gradient::Type> {
    static constexpr std::array<std::string_view, 2> names{"Vertical", "Horizontal"};
};

}  // namespace tl

void Gradient::describe(tl::TypeBuilder<Gradient>& type) {
    type.field("GradientType", &Gradient::GradientType)
        .field("Offset", &Gradient::Offset)
        .field("StartColor", &Gradient::StartColor)
        .field("EndColor", &Gradient::EndColor);
}

void Gradient::ModifyMesh(std::span<tl::Vertex2D> vertices) const {
    if (!isActiveAndEnabled() || vertices.empty())
        return;
    const auto along = [&](const tl::Vertex2D& v) {
        return GradientType == Type::Vertical ? v.position.y : v.position.x;
    };
    float lowest = along(vertices.front()), highest = lowest;
    for (const tl::Vertex2D& v : vertices) {
        lowest = std::min(lowest, along(v));
        highest = std::max(highest, along(v));
    }
    const float extent = highest - lowest;
    // For heights 0 to 10 and Offset 0.25, a vertex at 5 gets t = 0.25 and one at 0 is clamped to
    // 0. The extent test prevents a division by zero.
    for (tl::Vertex2D& v : vertices) {
        const float t =
            std::clamp(extent > 0 ? (along(v) - lowest) / extent - Offset : 0.0f, 0.0f, 1.0f);
        v.color = {tl::lerp(EndColor.r, StartColor.r, t), tl::lerp(EndColor.g, StartColor.g, t),
                   tl::lerp(EndColor.b, StartColor.b, t), tl::lerp(EndColor.a, StartColor.a, t)};
    }
}
