#pragma once
// A two-colour gradient over a user-interface graphic: each vertex of its mesh takes the colour
// between EndColor (at the lowest vertex, t = 0) and StartColor (at the highest, t = 1) along
// the gradient's direction, shifted by Offset.

#include <span>
#include <string_view>

#include "platform/base/math.h"
#include "platform/render/render_types.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class Gradient : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "Gradient";
    static void describe(tl::TypeBuilder<Gradient>& type);

    enum class Type { Vertical = 0, Horizontal = 1 };

    Type GradientType = Type::Vertical;
    float Offset = 0;
    tl::Color StartColor{1, 1, 1, 1};
    tl::Color EndColor{0, 0, 0, 1};

    // Recolours the vertices; a mesh with no extent along the direction takes t = 0.
    void ModifyMesh(std::span<tl::Vertex2D> vertices) const;
};
