#pragma once
// A text label. Content fields:
//   text        UTF-8, with <color=#RRGGBB>...</color> (or a colour name) mark-up when richText
//   font        a registered font name, "NotoSans-Regular" by default; other scripts fall back
//               to their Noto faces; can be changed at run time (setFont)
//   size        font size in reference units (24)
//   color       "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)]
//   alignment   "upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter"
//               (default), "middleRight", "lowerLeft", "lowerCenter", "lowerRight"
//   lineSpacing multiple of the font's line height (1)
//   wrap        break lines at the rectangle's width (true)
//   bestFit     the largest size in [minSize, maxSize] at which the text fits (false, 10, 40)
//   richText    read the mark-up (true); off for text typed by players or sent by servers
//   shadow      a colour: the text is drawn once more under itself in it, `shadowOffset`
//               reference units away ([2, -2]), so it reads on any background (none by default)
//   raycastTarget  blocks touches to what is behind it (false)

#include <string>
#include <string_view>

#include "platform/scene/type_registry.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_text_block.h"

namespace tl {

enum class TextAlignment {
    upperLeft,
    upperCenter,
    upperRight,
    middleLeft,
    middleCenter,
    middleRight,
    lowerLeft,
    lowerCenter,
    lowerRight
};

class Text : public UiGraphic {
  public:
    static constexpr std::string_view kTypeName = "Text";
    static void describe(TypeBuilder<Text>& type);

    // ---- editor values --------------------------------------------------------------------
    std::string content;
    std::string font = "NotoSans-Regular";
    float size = 24;
    TextAlignment alignment = TextAlignment::middleCenter;
    float lineSpacing = 1;
    bool wrap = true;
    bool bestFit = false;
    float minSize = 10;
    float maxSize = 40;
    bool richText = true;
    Color shadow{0, 0, 0, 0};
    Vec2 shadowOffset{2, -2};

    // ---- operations -----------------------------------------------------------------------
    const std::string& text() const { return content; }
    void setText(std::string_view text) { content = std::string(text); }
    void setFont(std::string_view name) { font = std::string(name); }
    // Characters (code points) of the text as written, mark-up included.
    int characterCount() const;

    // ---- measuring (layout groups) --------------------------------------------------------
    // The width and height of its lines in reference units, wrapped at `width` (0: unbounded),
    // at its size or, under best fit, its largest size; measured at `unitLength` screen pixels
    // per unit, as it is drawn. The last answer is kept until something it depends on changes.
    Vec2 measure(TextEngine& engine, float width, float unitLength);

    // ---- drawing --------------------------------------------------------------------------
    void draw(UiDrawContext& context, const UiRect& rect) override;
    TextStyle style() const;
    // The last layout, in pixels from the rectangle's top-left corner (y down).
    const TextLayout& lastLayout() const { return block_.layout(); }

  private:
    struct Measured {
        std::string text;
        TextStyle style;
        float width = -1;
        Vec2 size;
    };

    UiTextBlock block_;
    Measured measured_;
};

}  // namespace tl
