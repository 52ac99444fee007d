/*
 * Binds the two colours to content and packs them with the object's forward axis, so turning the
 * object turns the light.
 */
#include "platform/render/directional_light.h"

#include "platform/scene/field_traits.h"
#include "platform/scene/transform.h"

namespace tl {

void DirectionalLight::describe(TypeBuilder<DirectionalLight>& type) {
    type.field("color", &DirectionalLight::color).field("ambient", &DirectionalLight::ambient);
}

Lighting DirectionalLight::lighting() const {
    return {transform().forward(), color, ambient};
}

}  // namespace tl
