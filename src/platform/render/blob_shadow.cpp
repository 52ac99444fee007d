/*
 * Binds the shadow's fields to content and drops the object's position onto the ground plane: (2,
 * 5, 7) with groundHeight 0 gives (2, 0, 7).
 */
#include "platform/render/blob_shadow.h"

#include "platform/scene/field_traits.h"
#include "platform/scene/transform.h"

namespace tl {

void BlobShadow::describe(TypeBuilder<BlobShadow>& type) {
    type.field("size", &BlobShadow::size)
        .field("opacity", &BlobShadow::opacity)
        .field("groundHeight", &BlobShadow::groundHeight);
}

Vec3 BlobShadow::groundPoint() const {
    const Vec3 above = transform().position();
    return {above.x, groundHeight, above.z};
}

}  // namespace tl
