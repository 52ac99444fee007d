/*
 * Holds an on/off state that clicks and the SetOn operation both change through setOn, which tells
 * the bindings only about real changes. draw shows the state as a box with an optional check,
 * dimmed by the flag refreshLook last stored.
 */
#include "platform/ui/toggle.h"

#include "platform/scene/field_traits.h"
#include "platform/ui/ui_paint.h"
#include "platform/ui/ui_rect.h"

namespace tl {

void Toggle::describe(TypeBuilder<Toggle>& type) {
    type.field("isOn", &Toggle::isOn)
        .field("onValueChanged", &Toggle::onValueChanged)
        .field("interactable", &Toggle::interactable)
        .field("boxColor", &Toggle::boxColor)
        .field("checkColor", &Toggle::checkColor)
        .operation("SetOn", [](Toggle& self, std::string_view argument) {
            // Any other argument, an empty one included, switches it off.
            self.setOn(argument == "true" || argument == "1");
        });
}

void Toggle::setOn(bool on) {
    if (on == isOn)
        return;
    // Stored before the bindings run, so they read the new state, and one that sets the same value
    // again stops at the test above.
    isOn = on;
    callAll(onValueChanged, isOn ? "true" : "false");
}

void Toggle::click() {
    if (interactable)
        setOn(!isOn);
}

void Toggle::draw(UiDrawContext& context, const UiRect& rect) {
    const auto& placed = rect.placement();
    const Affine2D& m = placed.toScreen;
    const float side = std::min(placed.size.x, placed.size.y);
    // A 200 by 40 rectangle gives a 40-unit square at its left edge, centred in height.
    const Vec2 lo{placed.min.x, placed.min.y + (placed.size.y - side) / 2};
    const float dim = usable_ ? 1.0f : 0.5f;
    auto square = [&](float inset, Color color, std::string_view shape) {
        paintBox(context, m, lo + Vec2{inset, inset}, lo + Vec2{side - inset, side - inset},
                 withAlphaTimes(color, dim), shape);
    };
    square(0, boxColor, "shape:rounded");
    if (isOn)
        square(side * 0.12f, checkColor, "shape:check");
}

}  // namespace tl
