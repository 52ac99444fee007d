#pragma once
// The sun: light travels along its object's forward (+z) axis; flat shading from it plus an
// ambient sky term. The first active light lights the frame.

#include <string_view>

#include "platform/render/render_member.h"
#include "platform/render/render_types.h"

namespace tl {

class DirectionalLight : public RenderMember<DirectionalLight> {
  public:
    static constexpr std::string_view kTypeName = "DirectionalLight";
    static void describe(TypeBuilder<DirectionalLight>& type);

    // ---- content fields -------------------------------------------------------------------
    Color color{1.0f, 0.96f, 0.88f, 1};
    Color ambient{0.55f, 0.5f, 0.45f, 1};

    Lighting lighting() const;
};

}  // namespace tl
