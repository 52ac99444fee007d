#pragma once
// A vertical scrolling view: its rectangle is the viewport (children are clipped to it and can
// only be touched inside it); `content` is the child whose rectangle holds the list, anchored
// at the viewport's top. A drag moves the content; it stays between its top at the viewport's
// top and its bottom at the viewport's bottom. A drag that starts on a button inside passes to
// the list once it moves. Content fields:
//   content  path of the moving child, interactable

#include <string_view>

#include "platform/scene/handle.h"
#include "platform/scene/object.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/ui_control.h"

namespace tl {

class ScrollList : public UiControl {
  public:
    static constexpr std::string_view kTypeName = "ScrollList";
    static void describe(TypeBuilder<ScrollList>& type);

    // ---- editor values --------------------------------------------------------------------
    Handle<GameObject> content;

    // ---- operations -----------------------------------------------------------------------
    // How far the content is scrolled down from its top position, reference units.
    float scrolled() const;
    void scrollTo(float offset);
    float maxScroll() const;

    // ---- touches --------------------------------------------------------------------------
    void pointerDown(const UiRect& rect, Vec2 screen) override;
    void pointerDrag(const UiRect& rect, Vec2 screen) override;

  private:
    Vec2 grabbedAt_;
    float grabbedScroll_ = 0;
};

}  // namespace tl
