#pragma once
// A signal light on the track side: it shows red, then green, then yellow (when it has a yellow
// look), then red again, each for a time drawn from `timeChange`, by swapping the look of the
// renderer on its object.

#include <optional>
#include <string_view>

#include "platform/base/math.h"
#include "platform/render/material_settings.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"

namespace tl {
class MeshRenderer;
}

class ChangeLightFence : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "ChangeLightFence";
    static void describe(tl::TypeBuilder<ChangeLightFence>& type);

    // ---- editor values --------------------------------------------------------------------
    tl::MaterialSettings lightRed, lightGreen;
    std::optional<tl::MaterialSettings> lightYellow;
    tl::Vec2 timeChange{5, 10};  // seconds a phase lasts

    // ---- state ----------------------------------------------------------------------------
    bool lightRedNow = true;
    bool lightYellowNow = false;
    tl::Handle<tl::MeshRenderer> myMesh;

    void UpdateNewLight();

  protected:
    void onStart() override;

  private:
    void Show(const tl::MaterialSettings& look) const;
};
