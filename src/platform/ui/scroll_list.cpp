#include "platform/ui/scroll_list.h"

#include <algorithm>

#include "platform/scene/field_traits.h"
#include "platform/ui/ui_rect.h"

namespace tl {

void ScrollList::describe(TypeBuilder<ScrollList>& type) {
    type.field("content", &ScrollList::content).field("interactable", &ScrollList::interactable);
}

float ScrollList::scrolled() const {
    const GameObject* list = content.get();
    return list ? list->transform().localPosition().y : 0;
}

float ScrollList::maxScroll() const {
    const GameObject* list = content.get();
    const UiRect* viewport = gameObject().getComponent<UiRect>();
    const UiRect* inner = list ? list->getComponent<UiRect>() : nullptr;
    if (!viewport || !inner)
        return 0;
    return std::max(0.0f, inner->size().y - viewport->size().y);
}

void ScrollList::scrollTo(float offset) {
    GameObject* list = content.get();
    if (!list)
        return;
    Vec3 p = list->transform().localPosition();
    p.y = std::clamp(offset, 0.0f, maxScroll());
    list->transform().setLocalPosition(p);
}

void ScrollList::pointerDown(const UiRect& rect, Vec2 screen) {
    grabbedAt_ = rect.toLocal(screen);
    grabbedScroll_ = scrolled();
}

void ScrollList::pointerDrag(const UiRect& rect, Vec2 screen) {
    if (interactable)
        scrollTo(grabbedScroll_ + (rect.toLocal(screen).y - grabbedAt_.y));
}

}  // namespace tl
