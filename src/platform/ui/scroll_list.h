#pragma once
// A scrolling view: its rectangle is the viewport (children are clipped to it and can only be
// touched inside it); `content` is the child whose rectangle holds the list, anchored at the
// viewport's top (or, scrolling sideways, its left). A drag moves the content; it stays between
// its start at the viewport's start and its end at the viewport's end. A drag that starts on a
// button inside passes to the list once it moves. Content fields:
//   content           path of the moving child, interactable
//   horizontal        scrolls sideways instead of up and down (false)
//   elasticity        seconds a content dragged past its ends takes to spring back; while
//                     dragged there it follows the finger at half speed (0: hard ends)
//   decelerationRate  share of its speed a released content keeps after one second of gliding
//                     (0: it stops at once)
// Gliding and springing back run in real time.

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
    bool horizontal = false;
    float elasticity = 0;
    float decelerationRate = 0;

    // ---- operations -----------------------------------------------------------------------
    // How far the content is scrolled from its start position, reference units (past the ends
    // while it is dragged or springs back there).
    float scrolled() const;
    // Moves the content there, held between the ends; a glide stops.
    void scrollTo(float offset);
    float maxScroll() const;
    // 0 at the start, 1 at the end; 0 when everything fits.
    float normalizedPosition() const;
    void setNormalizedPosition(float position);
    // Speed of a glide, reference units per second (0 at rest).
    float velocity() const { return velocity_; }

    // ---- touches --------------------------------------------------------------------------
    void pointerDown(const UiRect& rect, Vec2 screen) override;
    void pointerDrag(const UiRect& rect, Vec2 screen) override;
    void pointerUp(const UiRect& rect, Vec2 screen, bool over) override;

  protected:
    void onFrame() override;

  private:
    float along(Vec2 local) const { return horizontal ? -local.x : local.y; }
    // Puts the content at `offset` without holding it between the ends.
    void place(float offset);

    Vec2 grabbedAt_;
    float grabbedScroll_ = 0;
    bool dragging_ = false;
    float velocity_ = 0;
    float lastDragOffset_ = 0;
    double lastDragTime_ = 0;
};

}  // namespace tl
