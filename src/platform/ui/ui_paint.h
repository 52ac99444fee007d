#pragma once
// Painting a box of a UI element's own space: flat, or with a sprite stretched over it. The
// controls that draw themselves (slider, toggle, dropdown, text field, toasts) use it.

#include <string_view>

#include "platform/render/render_types.h"
#include "platform/ui/affine2d.h"
#include "platform/ui/ui_drawable.h"

namespace tl {

// The box from `lo` to `hi` (own space) on the screen, showing the whole picture.
Quad2D boxQuad(const Affine2D& toScreen, Vec2 lo, Vec2 hi, Color color);

// Adds the box in `color` faded by the groups, with `sprite` (a SpriteLibrary name) if given.
void paintBox(UiDrawContext& context, const Affine2D& toScreen, Vec2 lo, Vec2 hi, Color color,
              std::string_view sprite = {});

}  // namespace tl
