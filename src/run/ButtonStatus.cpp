/*
 * Switches a button between its enabled and disabled look in one step. Enable and Disable, also
 * callable by name as operations, both go through Apply, which sets whether the control reacts and
 * then recolours the parts. No earlier state is remembered, so repeating a call gives the same
 * result.
 */
#include "run/ButtonStatus.h"

#include "platform/scene/field_traits.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_control.h"

namespace {

// The type parameter picks the component that is recoloured, an image or a text. An unset
// reference or an object without that component is skipped, which is what makes the parts
// optional.
template <class Graphic>
void Colour(const ObjectRef& object, tl::Color color) {
    if (!object)
        return;
    if (auto* graphic = object->getComponent<Graphic>())
        graphic->color = color;
}

}  // namespace

void ButtonStatus::describe(tl::TypeBuilder<ButtonStatus>& type) {
    type.field("myBackground", &ButtonStatus::myBackground)
        .field("myText", &ButtonStatus::myText)
        .field("myIcon", &ButtonStatus::myIcon)
        .field("enableColorBackground", &ButtonStatus::enableColorBackground)
        .field("disableColorBackground", &ButtonStatus::disableColorBackground)
        .field("enableColorText", &ButtonStatus::enableColorText)
        .field("disableColorText", &ButtonStatus::disableColorText);
    type.operation("Enable", &ButtonStatus::Enable).operation("Disable", &ButtonStatus::Disable);
}

void ButtonStatus::Apply(bool enabled) {
    // The colours below are applied even when the object has no control.
    if (auto* control = gameObject().getComponent<tl::UiControl>())
        control->interactable = enabled;
    Colour<tl::UiImage>(myBackground, enabled ? enableColorBackground : disableColorBackground);
    // Text and icon share one colour pair; the background has its own.
    const tl::Color foreground = enabled ? enableColorText : disableColorText;
    Colour<tl::Text>(myText, foreground);
    Colour<tl::UiImage>(myIcon, foreground);
}
