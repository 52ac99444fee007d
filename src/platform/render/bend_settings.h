#pragma once
// The world-bending controller: horizontal and vertical bend and bias, the four numbers the
// scenery code drifts each step. The first active one bends the frame; with none (or this one
// switched off) the world is drawn straight.

#include <string_view>

#include "platform/render/render_member.h"
#include "platform/render/render_types.h"

namespace tl {

class BendSettings : public RenderMember<BendSettings> {
  public:
    static constexpr std::string_view kTypeName = "BendSettings";
    static void describe(TypeBuilder<BendSettings>& type);

    // ---- content fields (see WorldBend for what they do) ----------------------------------
    float horizontalBend = 0;
    float verticalBend = 0;
    float horizontalBias = 0;
    float verticalBias = 0;

    WorldBend worldBend() const {
        return {true, horizontalBend, verticalBend, horizontalBias, verticalBias};
    }
};

}  // namespace tl
