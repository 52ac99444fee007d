#pragma once
// The rectangle of a UI element inside its parent's rectangle. Content fields:
//   anchorMin, anchorMax  a point or a box of the parent, 0..1 each way ([0.5, 0.5])
//   pivot                 the element's own origin, 0..1 of its size ([0.5, 0.5])
//   sizeDelta             the size beyond the anchor box, reference units ([100, 100])
//   ignoreLayout          a layout group above leaves it to its anchors (false): a background
//                         or a shade behind the stacked children
// The object's "position" is the pivot's offset from the anchor point (the anchored position);
// the size is the anchor box plus `sizeDelta`. The object's scale and its rotation about z apply
// around the pivot. The UI system computes the screen placement once per frame.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/base/math.h"
#include "platform/render/render_types.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/affine2d.h"

namespace tl {

class UiRect : public Component {
  public:
    static constexpr std::string_view kTypeName = "UiRect";
    static void describe(TypeBuilder<UiRect>& type);

    // ---- editor values --------------------------------------------------------------------
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    bool ignoreLayout = false;

    // ---- placement in the parent (kept in the object's transform) -------------------------
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 position);
    // Width and height from the last layout; setting them changes sizeDelta.
    Vec2 size() const { return placed_.size; }
    void setSize(Vec2 size);

    // ---- computed placement ---------------------------------------------------------------
    struct Placement {
        Affine2D toScreen;  // own space (origin at the pivot, reference units) to screen pixels
        Vec2 min;           // own rectangle: min corner and size, reference units
        Vec2 size;
        std::uint64_t frame = 0;  // layout pass that computed it; 0 = never laid out
    };
    const Placement& placement() const { return placed_; }
    bool laidOut() const { return placed_.frame != 0; }
    // Corners on the screen, counter-clockwise from the bottom-left.
    std::array<Vec2, 4> screenCorners() const;
    Rect screenBounds() const;
    Vec2 screenCentre() const;
    bool containsScreenPoint(Vec2 screen) const;
    Vec2 toLocal(Vec2 screen) const { return placed_.toScreen.unapply(screen); }

    // Used by the layout pass.
    void place(const Placement& placement) { placed_ = placement; }

  private:
    Placement placed_;
};

}  // namespace tl
