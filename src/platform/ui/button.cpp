/*
 * Tints the graphics on its own object by pressed and usable state, which the pointer handlers and
 * refreshLook's argument supply, while click runs the bindings.
 */
#include "platform/ui/button.h"

#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"

namespace tl {

void Button::describe(TypeBuilder<Button>& type) {
    type.field("onClick", &Button::onClick)
        .field("interactable", &Button::interactable)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .operation("Click", &Button::click);
}

void Button::pointerDown(const UiRect&, Vec2) {
    pressed_ = true;
}

void Button::pointerDrag(const UiRect& rect, Vec2 screen) {
    // Sliding off the rectangle drops the pressed look, and sliding back restores it while the
    // drag goes on.
    pressed_ = rect.containsScreenPoint(screen);
}

void Button::pointerUp(const UiRect&, Vec2, bool) {
    pressed_ = false;
}

void Button::click() {
    if (interactable)
        callAll(onClick);
}

void Button::refreshLook(bool usable) {
    const Color tint = !usable ? disabledColor : (pressed_ ? pressedColor : normalColor);
    const GameObject& object = gameObject();
    // The cached pointers are not owned, so they are collected again when the component list's
    // stamp changes; otherwise a removed graphic could still be written to.
    if (graphicsStamp_ != object.componentsStamp()) {
        graphicsStamp_ = object.componentsStamp();
        graphics_.clear();
        for (const auto& component : object.components()) {
            if (auto* graphic = componentCast<UiGraphic>(*component))
                graphics_.push_back(graphic);
        }
    }
    for (UiGraphic* graphic : graphics_)
        graphic->tint = tint;
}

}  // namespace tl
