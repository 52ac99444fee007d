/*
 * Registers the group's three settings under the names that content uses for them.
 */
#include "platform/ui/ui_group.h"

#include "platform/scene/field_traits.h"

namespace tl {

void UiGroup::describe(TypeBuilder<UiGroup>& type) {
    type.field("alpha", &UiGroup::alpha)
        .field("interactable", &UiGroup::interactable)
        .field("blocksTouches", &UiGroup::blocksTouches);
}

}  // namespace tl
