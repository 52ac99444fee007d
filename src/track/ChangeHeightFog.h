#pragma once
// On the main camera: while the runner flies high in the balloon scene the fog thins out and
// the painted city backdrop fades, so the sky opens up; a reset puts both back.

#include <string_view>

#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"

namespace tl {
class MeshRenderer;
}

class ChangeHeightFog : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "ChangeHeightFog";
    static void describe(tl::TypeBuilder<ChangeHeightFog>& type);

    // ---- editor values --------------------------------------------------------------------
    float maxHeight = 50;
    tl::Vec2 fogOrigin{70, 130};  // fog start and end at ground level
    tl::Vec2 fogMinValue{0, 30};  // the lowest they go
    // The backdrop's look (a renderer's material here).
    tl::Handle<tl::MeshRenderer> matBGFakeCity;
    tl::Color colorOrigin{1, 1, 1, 1};

    // Fog and backdrop back to their ground-level values.
    void ResetValue();

  protected:
    void onPhysicsStep() override;
};
