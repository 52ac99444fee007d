#pragma once
// A UI element that takes touches: the UI system hands it the press that landed on it, the
// drags while that touch is held, the release (and whether it ended over the element), and a
// click when press and release were both over it. A control may also take the keyboard while
// it has focus (text fields). A control that is not interactable (itself, or through a UiGroup
// above it) still blocks the touch from reaching what is behind it.

#include <span>
#include <string_view>

#include "platform/base/math.h"
#include "platform/input/input_keys.h"
#include "platform/scene/component.h"

namespace tl {

class UiRect;

class UiControl : public Component {
  public:
    // ---- editor values --------------------------------------------------------------------
    bool interactable = true;

    // ---- touches (screen pixels) ----------------------------------------------------------
    virtual void pointerDown(const UiRect&, Vec2 /*screen*/) {}
    virtual void pointerDrag(const UiRect&, Vec2 /*screen*/) {}
    virtual void pointerUp(const UiRect&, Vec2 /*screen*/, bool /*over*/) {}
    virtual void click() {}
    // A control that sits over everything while open (an open dropdown list) gets every press.
    virtual bool capturesAllPresses() const { return false; }

    // ---- keyboard focus -------------------------------------------------------------------
    virtual bool takesKeyboard() const { return false; }
    // This frame's typed text and keys; false when the control is done (editing ended).
    virtual bool keyboard(std::string_view /*typed*/, std::span<const Key> /*keys*/) {
        return true;
    }
    virtual void focusLost() {}

    // ---- look -----------------------------------------------------------------------------
    // Called before each draw with whether it can be used (own flag and the groups above).
    virtual void refreshLook(bool /*usable*/) {}
};

}  // namespace tl
