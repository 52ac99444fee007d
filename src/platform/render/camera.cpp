/*
 * Derives the view and projection matrices from the object's transform and the clip fields, and
 * maps a pixel back to a world point. screenToWorld() works from the field of view and the
 * transform directly, so it needs no matrix inverse.
 */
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
    // Scale is fixed at one, so a scaled object does not stretch the picture.
    const Mat4 placement = Mat4::trs(transform().position(), transform().rotation(), {1, 1, 1});
    return flip * placement.inverse();
}

Mat4 Camera::projection(float aspect) const {
    const float safeAspect = std::isfinite(aspect) && aspect > 0 ? aspect : 1.0f;
    const float nearZ = nearClip > 0 ? nearClip : 0.01f;
    // Keeps the depth range from being empty or reversed: near 5 with far 2 gives a far plane at
    // 6.
    const float farZ = farClip > nearZ ? farClip : nearZ + 1;
    return Mat4::perspective(fieldOfView, safeAspect, nearZ, farZ);
}

Vec3 Camera::screenToWorld(Vec2 pixel, Vec2 screenSize, float distance) const {
    const float width = screenSize.x > 0 ? screenSize.x : 1;
    const float height = screenSize.y > 0 ? screenSize.y : 1;
    // Half the picture's height at that distance: 60 degrees at distance 10 gives about 5.77.
    // Pixel 0 then maps to minus that, the middle to 0.
    const float halfHeight = distance * std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float halfWidth = halfHeight * (width / height);
    // The object's +x is the picture's right and +y its top.
    const Vec3 local{(2 * pixel.x / width - 1) * halfWidth, (2 * pixel.y / height - 1) * halfHeight,
                     distance};
    return transform().position() + transform().rotation().rotate(local);
}

}  // namespace tl
