#include "platform/ui/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/field_traits.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_rect.h"

namespace tl {
namespace {

// A glide slower than this (reference units per second) has stopped.
constexpr float kRestingSpeed = 1;
// A finger held still this long (seconds) before it lifts releases the content at rest.
constexpr double kRestBeforeLift = 0.08;
// How much of a finger's drag past the ends the content follows.
constexpr float kRubberBand = 0.5f;

// Width or height of a rectangle: its own size when its anchors are one point along that axis
// (it is known before the next layout), the laid-out size otherwise.
float extent(const UiRect& rect, bool horizontal) {
    const float lo = horizontal ? rect.anchorMin.x : rect.anchorMin.y;
    const float hi = horizontal ? rect.anchorMax.x : rect.anchorMax.y;
    if (lo == hi)
        return horizontal ? rect.sizeDelta.x : rect.sizeDelta.y;
    return horizontal ? rect.size().x : rect.size().y;
}

}  // namespace

void ScrollList::describe(TypeBuilder<ScrollList>& type) {
    type.field("content", &ScrollList::content)
        .field("interactable", &ScrollList::interactable)
        .field("horizontal", &ScrollList::horizontal)
        .field("elasticity", &ScrollList::elasticity)
        .field("decelerationRate", &ScrollList::decelerationRate);
}

float ScrollList::scrolled() const {
    const GameObject* list = content.get();
    if (!list)
        return 0;
    const Vec3 p = list->transform().localPosition();
    return horizontal ? -p.x : p.y;
}

float ScrollList::maxScroll() const {
    const GameObject* list = content.get();
    const UiRect* viewport = gameObject().getComponent<UiRect>();
    const UiRect* inner = list ? list->getComponent<UiRect>() : nullptr;
    if (!viewport || !inner)
        return 0;
    return std::max(0.0f, extent(*inner, horizontal) - extent(*viewport, horizontal));
}

void ScrollList::place(float offset) {
    GameObject* list = content.get();
    if (!list)
        return;
    Vec3 p = list->transform().localPosition();
    (horizontal ? p.x : p.y) = horizontal ? -offset : offset;
    list->transform().setLocalPosition(p);
}

void ScrollList::scrollTo(float offset) {
    velocity_ = 0;
    place(std::clamp(offset, 0.0f, maxScroll()));
}

float ScrollList::normalizedPosition() const {
    const float most = maxScroll();
    return most > 0 ? std::clamp(scrolled() / most, 0.0f, 1.0f) : 0;
}

void ScrollList::setNormalizedPosition(float position) {
    scrollTo(std::clamp(position, 0.0f, 1.0f) * maxScroll());
}

// ---- touches --------------------------------------------------------------------------------

void ScrollList::pointerDown(const UiRect& rect, Vec2 screen) {
    grabbedAt_ = rect.toLocal(screen);
    grabbedScroll_ = scrolled();
    dragging_ = true;
    velocity_ = 0;
    lastDragOffset_ = grabbedScroll_;
    lastDragTime_ = world().time().unscaledTime;
}

void ScrollList::pointerDrag(const UiRect& rect, Vec2 screen) {
    if (!interactable)
        return;
    const float wanted = grabbedScroll_ + (along(rect.toLocal(screen)) - along(grabbedAt_));
    const float most = maxScroll();
    const float held = std::clamp(wanted, 0.0f, most);
    place(elasticity > 0 ? held + (wanted - held) * kRubberBand : held);

    // The speed of the last movement; a finger that rests a moment before it lifts stops it.
    const double now = world().time().unscaledTime;
    const float offset = scrolled();
    if (offset != lastDragOffset_ && now > lastDragTime_) {
        velocity_ = static_cast<float>((offset - lastDragOffset_) / (now - lastDragTime_));
        lastDragOffset_ = offset;
        lastDragTime_ = now;
    } else if (now - lastDragTime_ > kRestBeforeLift) {
        velocity_ = 0;
    }
}

void ScrollList::pointerUp(const UiRect&, Vec2, bool) {
    dragging_ = false;
    if (decelerationRate <= 0)
        velocity_ = 0;
}

void ScrollList::onFrame() {
    if (dragging_)
        return;
    const float dt = world().time().unscaledDeltaTime;
    const float most = maxScroll();
    float offset = scrolled();
    if (velocity_ != 0) {
        offset += velocity_ * dt;
        velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        if (std::fabs(velocity_) < kRestingSpeed)
            velocity_ = 0;
    }
    const float held = std::clamp(offset, 0.0f, most);
    if (offset != held) {
        if (elasticity > 0) {
            // Past an end the glide stops and the content springs back.
            velocity_ = 0;
            const float remaining = (offset - held) * std::exp(-4 * dt / elasticity);
            offset = std::fabs(remaining) < 0.01f ? held : held + remaining;
        } else {
            velocity_ = 0;
            offset = held;
        }
    }
    if (offset != scrolled())
        place(offset);
}

}  // namespace tl
