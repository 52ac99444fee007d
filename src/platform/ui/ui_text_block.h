#pragma once
// Text laid out in a UI rectangle and turned into quads: the layout is made at the screen's
// pixel size (so glyphs stay sharp at every canvas scale) and kept until the text, its style,
// the rectangle's pixel size or the glyph atlas changes.

#include <string>
#include <string_view>

#include "platform/text/text_layout.h"
#include "platform/ui/affine2d.h"
#include "platform/ui/ui_drawable.h"

namespace tl {

// A copy of the glyphs drawn under them, offset and in one colour; a clear colour draws none.
struct TextShadow {
    Color color{0, 0, 0, 0};
    Vec2 offset;  // in the element's own units, y up
};

class UiTextBlock {
  public:
    // `style` is in reference units; `min`/`size` is the rectangle in the element's own space.
    void draw(UiDrawContext& context, const Affine2D& toScreen, Vec2 min, Vec2 size,
              std::string_view text, const TextStyle& style, Color tint,
              const TextShadow& shadow = {});

    // The layout of the last draw, in pixels from the rectangle's top-left corner (y down).
    const TextLayout& layout() const { return layout_; }

  private:
    bool upToDate(const TextEngine& engine, std::string_view text, const TextStyle& style,
                  Vec2 pixelSize) const;

    std::string text_;
    TextStyle style_;
    Vec2 pixelSize_;
    bool valid_ = false;
    TextLayout layout_;
};

}  // namespace tl
