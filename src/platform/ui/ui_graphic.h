#pragma once
// A UI component that paints its rectangle (Text, Image). Its colour is multiplied by a tint
// that a control sets for its pressed or disabled look, and by the opacity of the groups above.

#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_drawable.h"

namespace tl {

class UiGraphic : public Component, public UiDrawable {
  public:
    // ---- editor values --------------------------------------------------------------------
    Color color;
    bool raycastTarget = false;

    // ---- run-time look --------------------------------------------------------------------
    Color tint;
    Color drawnColor() const { return multiply(color, tint); }
};

}  // namespace tl
