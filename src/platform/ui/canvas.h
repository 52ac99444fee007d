#pragma once
// The root of a UI tree. Its children are laid out in reference units scaled to the screen:
// the scale follows the screen width, its height, or a blend of the two (geometric), keeping the
// aspect of every element. Content fields:
//   referenceSize       [480, 800]
//   matchWidthOrHeight  0 follows the width (default), 1 the height
//   sortOrder           canvases draw by ascending order (0), then in scene order

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace tl {

// How reference units map to screen pixels (origin bottom-left).
struct CanvasScale {
    float factor = 1;  // screen pixels per reference unit
    Vec2 size;         // the canvas in reference units

    static CanvasScale fit(Vec2 screen, Vec2 reference, float matchWidthOrHeight);
    Vec2 toScreen(Vec2 canvasPoint) const { return canvasPoint * factor; }
    Vec2 toCanvas(Vec2 screenPoint) const { return screenPoint * (1 / factor); }
};

class Canvas : public Component {
  public:
    static constexpr std::string_view kTypeName = "Canvas";
    static void describe(TypeBuilder<Canvas>& type);

    // ---- editor values --------------------------------------------------------------------
    Vec2 referenceSize{480, 800};
    float matchWidthOrHeight = 0;  // 0: follow the width, 1: the height
    int sortOrder = 0;             // canvases draw by ascending order, then scene order

    CanvasScale scaleFor(Vec2 screen) const;

  protected:
    // The world's UI keeps the shown canvases, so its layout need not search the scene.
    void onEnable() override;

  private:
    // The last answer and what it came from, bit for bit: the fit's logarithms cost more than
    // laying out the canvas's objects, and the screen seldom changes.
    struct Scaled {
        std::array<std::uint32_t, 5> from{};
        CanvasScale scale;
        bool known = false;
    };
    mutable Scaled scaled_;
};

}  // namespace tl
