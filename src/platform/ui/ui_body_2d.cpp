#include "platform/ui/ui_body_2d.h"

#include "platform/scene/field_traits.h"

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

}  // namespace tl
