#include "run/DialogOpening.h"

#include "platform/animation/state_animator.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace DialogOpening {

void OpenDialog(const ObjectRef& dialog, std::string_view setupOperation,
                std::string_view argument) {
    if (!dialog)
        return;
    if (!setupOperation.empty())
        dialog->callOperation(setupOperation, argument);
    dialog->setActive(true);
    if (tl::StateAnimator* animator = dialog->getComponent<tl::StateAnimator>())
        animator->setTrigger("TriOpen");
}

void CloseDialog(const ObjectRef& dialog) {
    if (!dialog || !dialog->activeSelf())
        return;
    tl::StateAnimator* animator = dialog->getComponent<tl::StateAnimator>();
    if (animator && animator->isActiveAndEnabled()) {
        animator->setTrigger("TriClose");
    } else {
        dialog->setActive(false);
    }
}

bool IsOpen(const ObjectRef& dialog) {
    return dialog && dialog->activeSelf();
}

tl::Component* FindComponent(const tl::GameObject* object, std::string_view typeName) {
    if (!object)
        return nullptr;
    for (const auto& component : object->components()) {
        if (!component->destroyed() && component->type().name() == typeName)
            return component.get();
    }
    for (int i = 0; i < object->childCount(); ++i) {
        if (tl::Component* found = FindComponent(&object->child(i), typeName))
            return found;
    }
    return nullptr;
}

tl::Component* FindComponent(const tl::World& world, std::string_view typeName) {
    for (const auto& root : world.roots()) {
        if (tl::Component* found = FindComponent(root.get(), typeName))
            return found;
    }
    return nullptr;
}

bool CallOnComponent(const tl::GameObject* object, std::string_view typeName,
                     std::string_view operation, std::string_view argument) {
    tl::Component* component = FindComponent(object, typeName);
    return component && component->call(operation, argument);
}

}  // namespace DialogOpening

void DialogOpener::describe(tl::TypeBuilder<DialogOpener>& type) {
    type.field("dialog", &DialogOpener::dialog)
        .field("setupOperation", &DialogOpener::setupOperation);
    type.operation("Open", &DialogOpener::Open);
}
