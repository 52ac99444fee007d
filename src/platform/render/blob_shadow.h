#pragma once
// A soft dark disc on the ground plane under its object: the cheap shadow of the runner, the
// chaser and the items. It stays on the ground (at `groundHeight`) while the object jumps.

#include <string_view>

#include "platform/render/render_member.h"

namespace tl {

class BlobShadow : public RenderMember<BlobShadow> {
  public:
    static constexpr std::string_view kTypeName = "BlobShadow";
    static void describe(TypeBuilder<BlobShadow>& type);

    // ---- content fields -------------------------------------------------------------------
    float size = 1;  // diameter in metres
    float opacity = 0.5f;
    float groundHeight = 0;  // y of the ground plane it lies on

    Vec3 groundPoint() const;
};

}  // namespace tl
