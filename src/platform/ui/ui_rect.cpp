/*
 * Answers questions about an element's rectangle from the placement that the layout pass stored,
 * while the anchored position lives in the object's transform. Screen queries map through that
 * placement, so they show the last layout plus any setSize since.
 */
#include "platform/ui/ui_rect.h"

#include <algorithm>

#include "platform/scene/field_traits.h"
#include "platform/scene/transform.h"

namespace tl {

void UiRect::describe(TypeBuilder<UiRect>& type) {
    // Placed within the range of positions, like the object that holds it.
    type.field("anchorMin", &UiRect::anchorMin, positionRange())
        .field("anchorMax", &UiRect::anchorMax, positionRange())
        .field("pivot", &UiRect::pivot, positionRange())
        .field("sizeDelta", &UiRect::sizeDelta, positionRange())
        .field("ignoreLayout", &UiRect::ignoreLayout);
}

Vec2 UiRect::anchoredPosition() const {
    const Vec3 p = transform().localPosition();
    return {p.x, p.y};
}

void UiRect::setAnchoredPosition(Vec2 position) {
    const Vec3 p = transform().localPosition();
    // Keeps z, which is no part of the anchored position.
    transform().setLocalPosition({position.x, position.y, p.z});
}

void UiRect::setSize(Vec2 size) {
    // Changes by the difference, so the anchor box's share stays out: from size 300 with sizeDelta
    // 100, setting 250 leaves 50.
    sizeDelta = sizeDelta + (size - placed_.size);
    // The stored rectangle follows at once, measured from the pivot, so queries before the next
    // layout see the new size.
    placed_.min = {-pivot.x * size.x, -pivot.y * size.y};
    placed_.size = size;
}

std::array<Vec2, 4> UiRect::screenCorners() const {
    const Affine2D& m = placed_.toScreen;
    const Vec2 lo = placed_.min, hi = placed_.min + placed_.size;
    return {m.apply(lo), m.apply({hi.x, lo.y}), m.apply(hi), m.apply({lo.x, hi.y})};
}

Rect UiRect::screenBounds() const {
    const auto corners = screenCorners();
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 UiRect::screenCentre() const {
    return placed_.toScreen.apply(placed_.min + placed_.size * 0.5f);
}

bool UiRect::containsScreenPoint(Vec2 screen) const {
    // Testing in own space keeps the hit exact for a rotated element; the edges count as inside.
    const Vec2 p = toLocal(screen);
    const Vec2 lo = placed_.min, hi = placed_.min + placed_.size;
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

}  // namespace tl
