#pragma once
// The text settings of the controls that write their own text (dropdown, text field), read
// from the same content fields on each: font, fontSize, textColor.

#include <string>

#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/text/text_layout.h"

namespace tl {

struct UiTextFields {
    std::string font = "NotoSans-Regular";
    float fontSize = 22;
    Color textColor{0.1f, 0.1f, 0.12f, 1};

    // Left-aligned, vertically centred, one line, mark-up shown as typed.
    TextStyle lineStyle(Color color) const;
};

// Adds the three fields to the registration of a control built on UiTextFields (call it from
// a file that includes field_traits.h).
template <class Owner>
void describeTextFields(TypeBuilder<Owner>& type) {
    type.field("font", &UiTextFields::font)
        .field("fontSize", &UiTextFields::fontSize)
        .field("textColor", &UiTextFields::textColor);
}

}  // namespace tl
