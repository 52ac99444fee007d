#pragma once
// Something drawn over the 3D picture each frame (the UI canvases, debug text). The render
// system calls every registered overlay after the scene, in ascending order.

#include "platform/base/math.h"

namespace tl {

class Renderer;

class RenderOverlay {
  public:
    virtual ~RenderOverlay() = default;
    // Draws in screen pixels (origin bottom-left) over a frame of `screenSize`.
    virtual void drawOverlay(Renderer& renderer, Vec2 screenSize) = 0;
    // Overlays draw by ascending order.
    virtual int overlayOrder() const { return 0; }
};

}  // namespace tl
