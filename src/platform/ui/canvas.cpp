/*
 * Turns a screen size into a scale from reference units to pixels, remembers the last result per
 * canvas, and announces the canvas to the world's UI system when enabled.
 */
#include "platform/ui/canvas.h"

#include <bit>
#include <cmath>

#include "platform/scene/field_traits.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"

namespace tl {

CanvasScale CanvasScale::fit(Vec2 screen, Vec2 reference, float matchWidthOrHeight) {
    // A size without area has no usable logarithm, so it keeps one pixel per unit.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0)
        return {1, screen};
    const float match = clamp01(matchWidthOrHeight);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // Blending logarithms gives a geometric mean: a 960x800 screen against 480x800 at match 0.5
    // has logs 1 and 0, so the factor is 2^0.5, about 1.41, not 1.5.
    const float factor = std::exp2(lerp(logWidth, logHeight, match));
    return {factor, screen * (1 / factor)};
}

CanvasScale Canvas::scaleFor(Vec2 screen) const {
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    const std::array<std::uint32_t, 5> from{bits(screen.x), bits(screen.y), bits(referenceSize.x),
                                            bits(referenceSize.y), bits(matchWidthOrHeight)};
    // Changing a field at run time changes the key, so no explicit invalidation is needed.
    if (!scaled_.known || scaled_.from != from)
        scaled_ = {from, CanvasScale::fit(screen, referenceSize, matchWidthOrHeight), true};
    return scaled_.scale;
}

void Canvas::describe(TypeBuilder<Canvas>& type) {
    type.field("referenceSize", &Canvas::referenceSize)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortOrder", &Canvas::sortOrder);
}

void Canvas::onEnable() {
    if (UiSystem* ui = world().system<UiSystem>())
        ui->canvasShown(*this);
}

}  // namespace tl
