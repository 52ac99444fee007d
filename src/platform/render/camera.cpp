#include "platform/render/camera.h"

#include <cmath>

#include "platform/scene/field_traits.h"
#include "platform/scene/transform.h"

namespace tl {

void Camera::describe(TypeBuilder<Camera>& type) {
    type.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("clearColor", &Camera::clearColor)
        .field("depth", &Camera::depth)
        .field("fogEnabled", &Camera::fogEnabled)
        .field("fogColor", &Camera::fogColor)
        .field("fogStart", &Camera::fogStart)
        .field("fogEnd", &Camera::fogEnd);
}

Mat4 Camera::viewMatrix() const {
    // The object looks along +z; GL's view space looks along -z.
    Mat4 flip;
    flip.m[10] = -1;
    const Mat4 placement = Mat4::trs(transform().position(), transform().rotation(), {1, 1, 1});
    return flip * placement.inverse();
}

Mat4 Camera::projection(float aspect) const {
    const float safeAspect = std::isfinite(aspect) && aspect > 0 ? aspect : 1.0f;
    const float nearZ = nearClip > 0 ? nearClip : 0.01f;
    const float farZ = farClip > nearZ ? farClip : nearZ + 1;
    return Mat4::perspective(fieldOfView, safeAspect, nearZ, farZ);
}

}  // namespace tl
