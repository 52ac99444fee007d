#pragma once
// A call bound to a UI event, as content writes it:
//   {"target": "MainGame/containUIMenu", "operation": "ClickPlay", "argument": "fast"}
// It calls `operation` on every component of the target object that has it. Controls with a
// value (slider, toggle, dropdown, text field) pass their value as the argument when the
// binding gives none. Content is checked when it loads: a target without a component that
// offers the operation is a content error naming the binding's field.

#include <span>
#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"

namespace tl {

class GameObject;

struct UiBinding {
    static void describe(TypeBuilder<UiBinding>& type);
    static void checkRead(UiBinding& binding, const ContentNode& value, FieldReader& reader);

    Handle<GameObject> target;
    std::string operation;
    std::string argument;

    // False (and logged) when the target is gone or has no such operation.
    bool call(std::string_view valueArgument = {}) const;
};

void callAll(std::span<const UiBinding> bindings, std::string_view valueArgument = {});

}  // namespace tl
