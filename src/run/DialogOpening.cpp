/*
 * Opens and closes dialogs in a fixed order and reaches components of other objects by type name.
 * The name lookups first check that the type is registered or expected, then search an object tree
 * or all roots of a world, and CallOnComponent builds on them to run an operation. A misspelled
 * type or operation is logged, while a component that is merely absent gives a quiet null or
 * false.
 */
#include "run/DialogOpening.h"

#include <algorithm>
#include <array>

#include "platform/animation/state_animator.h"
#include "platform/base/log.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace DialogOpening {

void OpenDialog(const ObjectRef& dialog, std::string_view setupOperation,
                std::string_view argument) {
    if (!dialog)
        return;
    // Runs while the dialog may still be hidden, so its contents are filled in before the player
    // sees them.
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
    // An animator that is disabled or sits under an inactive parent would not play the closing
    // animation, and the event at its end would not hide the dialog. In that case the object is
    // hidden directly.
    if (animator && animator->isActiveAndEnabled()) {
        animator->setTrigger("TriClose");
    } else {
        dialog->setActive(false);
    }
}

bool IsOpen(const ObjectRef& dialog) {
    return dialog && dialog->activeSelf();
}

namespace {

// The component types the game calls that are still being built.
constexpr std::array<std::string_view, 4> kComponentsToCome = {
    "ChallengeController", "GamesServiceHandler", "MissionsController", "NetworkMagnager"};

// Whether components of the type may exist; a name that is neither registered nor to come is a
// misspelling.
bool MayExist(std::string_view typeName) {
    // The registry is asked first, so a name that is still in the list above works normally as
    // soon as its type is registered.
    if (tl::ComponentRegistry::instance().find(typeName))
        return true;
    if (std::find(kComponentsToCome.begin(), kComponentsToCome.end(), typeName) ==
        kComponentsToCome.end()) {
        tl::Log::codeError("no component type \"" + std::string(typeName) +
                           "\" is registered or still to come");
    }
    // Reached for expected and misspelled names alike; the log entry is the one difference.
    return false;
}

// Searches depth first: the object's own components, then each child's whole subtree in order.
// Inactive objects are not skipped, but components already marked destroyed are.
tl::Component* FindInTree(const tl::GameObject* object, std::string_view typeName) {
    if (!object)
        return nullptr;
    for (const auto& component : object->components()) {
        if (!component->destroyed() && component->type().name() == typeName)
            return component.get();
    }
    for (int i = 0; i < object->childCount(); ++i) {
        if (tl::Component* found = FindInTree(&object->child(i), typeName))
            return found;
    }
    return nullptr;
}

}  // namespace

tl::Component* FindComponent(const tl::GameObject* object, std::string_view typeName) {
    // The name is checked even when object is null, so a misspelling is reported regardless.
    return MayExist(typeName) ? FindInTree(object, typeName) : nullptr;
}

tl::Component* FindComponent(const tl::World& world, std::string_view typeName) {
    // Checked once before the loop, so a wrong name is logged once and not for each root.
    if (!MayExist(typeName))
        return nullptr;
    for (const auto& root : world.roots()) {
        if (tl::Component* found = FindInTree(root.get(), typeName))
            return found;
    }
    return nullptr;
}

bool CallOnComponent(const tl::GameObject* object, std::string_view typeName,
                     std::string_view operation, std::string_view argument) {
    return CallOnComponent(FindComponent(object, typeName), operation, argument);
}

// False has two meanings: no component, which is silent, or an operation the component's type does
// not register, which is logged.
bool CallOnComponent(tl::Component* component, std::string_view operation,
                     std::string_view argument) {
    if (!component)
        return false;
    if (component->call(operation, argument))
        return true;
    tl::Log::codeError(component->type().name() + " registers no operation \"" +
                       std::string(operation) + "\"");
    return false;
}

}  // namespace DialogOpening

void DialogOpener::describe(tl::TypeBuilder<DialogOpener>& type) {
    type.field("dialog", &DialogOpener::dialog)
        .field("setupOperation", &DialogOpener::setupOperation);
    type.operation("Open", &DialogOpener::Open);
}
