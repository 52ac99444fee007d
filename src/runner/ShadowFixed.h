#pragma once
// The runner's blob shadow: a copy of a shadow template kept on whatever the runner stands over,
// found each frame by a ray straight down. It lives on the run screen (or on the new-high-score
// page when that page shows the runner), hides while the bonus road's effect plays and wherever
// nothing lies below.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ModulesTypes.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class ShadowFixed : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "ShadowFixed";
    static void describe(tl::TypeBuilder<ShadowFixed>& type);

    // ---- editor values --------------------------------------------------------------------
    ObjectRef fakeShadow;                    // the shadow's template
    ObjectRef pointRaycast;                  // the ray's origin on the runner
    std::vector<std::string> colliderAllow;  // layers the shadow may fall on

    // ---- state ----------------------------------------------------------------------------
    ObjectRef shadowShow;         // the shadow, made on first use
    std::optional<tl::Vec3> hit;  // where the last ray met the ground

    // ---- operations -----------------------------------------------------------------------
    void RemoveShadow();
    void SetActiveShadow(bool value);

  protected:
    void onFrame() override;
    void onDestroy() override;

  private:
    void PlaceShadow(tl::Vec3 ground);
};
