/*
 * Connects a UI event to a named operation on a target object. checkRead examines a binding while
 * content loads, call resolves the target and runs the operation, and callAll does so for a whole
 * list with one shared value.
 */
#include "platform/ui/ui_binding.h"

#include "platform/base/log.h"
#include "platform/scene/field_traits.h"

namespace tl {

void UiBinding::describe(TypeBuilder<UiBinding>& type) {
    type.field("target", &UiBinding::target)
        .field("operation", &UiBinding::operation)
        .field("argument", &UiBinding::argument);
}

void UiBinding::checkRead(UiBinding& binding, const ContentNode& value, FieldReader& reader) {
    if (!value.has("target"))
        value["target"].expected("the path of the object to call");
    // The operation is checked after loading, when the target handle can lead to its object. The
    // lambda keeps a reference, so the binding must stay at the same address until then.
    reader.afterLoad(value["operation"],
                     [&binding](const ContentNode& operation, const FieldReader& loaded) {
                         const GameObject* object = binding.target.get();
                         // A target that does not resolve is passed over here; call logs a warning
                         // for it.
                         if (object && !object->offersOperation(binding.operation)) {
                             operation.expected("an operation that a component of " +
                                                loaded.pathOf(*object) + " offers");
                         }
                     });
}

bool UiBinding::call(std::string_view valueArgument) const {
    GameObject* object = target.get();
    if (object == nullptr) {
        Log::warning("UI binding \"" + operation + "\": its target is gone");
        return false;
    }
    // An argument written in the content wins over the control's value.
    const std::string_view passed = argument.empty() ? valueArgument : std::string_view(argument);
    if (!object->callOperation(operation, passed)) {
        Log::warning("UI binding: " + object->path() + " has no operation \"" + operation + "\"");
        return false;
    }
    return true;
}

void callAll(std::span<const UiBinding> bindings, std::string_view valueArgument) {
    // A call may change the list (a page rebuilt by the click): work on a copy.
    const std::vector<UiBinding> calls(bindings.begin(), bindings.end());
    // Results are ignored, so one failed call does not stop the rest. valueArgument is only a
    // view, and its characters must outlive the whole loop.
    for (const UiBinding& binding : calls)
        binding.call(valueArgument);
}

}  // namespace tl
