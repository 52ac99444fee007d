/*
 * Exposes the body and collider fields to content and keeps the UI system's set of colliders in
 * step with which ones are enabled.
 */
#include "platform/ui/ui_body_2d.h"

#include "platform/scene/field_traits.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"

namespace tl {

void UiBody2D::describe(TypeBuilder<UiBody2D>& type) {
    type.field("gravityScale", &UiBody2D::gravityScale)
        .field("mass", &UiBody2D::mass)
        .field("linearDrag", &UiBody2D::linearDrag)
        .field("kinematic", &UiBody2D::kinematic);
}

void UiBoxCollider2D::describe(TypeBuilder<UiBoxCollider2D>& type) {
    type.field("size", &UiBoxCollider2D::size).field("offset", &UiBoxCollider2D::offset);
}

// In a world without a UiSystem both hooks do nothing, so the collider is not registered there.
void UiBoxCollider2D::onEnable() {
    if (UiSystem* ui = world().system<UiSystem>())
        ui->bodies().colliderEnabled(*this);
}

void UiBoxCollider2D::onDisable() {
    if (UiSystem* ui = world().system<UiSystem>())
        ui->bodies().colliderDisabled(*this);
}

}  // namespace tl
