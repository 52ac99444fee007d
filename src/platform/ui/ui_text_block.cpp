/*
 * Draws a string as textured quads. The layout is computed in screen pixels, then each glyph box
 * is scaled back to element units and put through toScreen. draw asks upToDate whether the stored
 * layout still fits and, if not, replaces it together with the values it was made from. Position,
 * tint and shadow touch only the quads, so changing them reuses the layout.
 */
#include "platform/ui/ui_text_block.h"

#include "platform/text/text_engine.h"
#include "platform/ui/ui_draw_list.h"

namespace tl {

bool UiTextBlock::upToDate(const TextEngine& engine, std::string_view text, const TextStyle& style,
                           Vec2 pixelSize) const {
    // valid_ is tested first, so the engine is not asked about a layout that was never made.
    return valid_ && !engine.isStale(layout_) && text_ == text && pixelSize_ == pixelSize &&
           style_ == style;
}

void UiTextBlock::draw(UiDrawContext& context, const Affine2D& toScreen, Vec2 min, Vec2 size,
                       std::string_view text, const TextStyle& style, Color tint,
                       const TextShadow& shadow) {
    const float unit = toScreen.unitLength();
    // A unit of 0 must stop here, because 1 / unit is taken below.
    if (text.empty() || unit <= 0 || size.x <= 0 || size.y <= 0)
        return;
    TextStyle pixels = style;
    // The scaled style is also what gets compared next time: size 22 at unit 1.5 is stored as 33,
    // so a change of scale forces a new layout.
    pixels.size = style.size * unit;
    pixels.minSize = style.minSize * unit;
    pixels.maxSize = style.maxSize * unit;
    const Vec2 pixelSize = size * unit;
    if (!upToDate(context.text, text, pixels, pixelSize)) {
        layout_ = context.text.layout(text, pixels, TextBox{{0, 0}, pixelSize});
        text_ = std::string(text);
        style_ = pixels;
        pixelSize_ = pixelSize;
        valid_ = true;
    }
    // Layout y runs down and element y runs up, so pixels are subtracted from the top edge. With
    // min.y 10, size.y 40 and unit 2, a glyph top at pixel 6 lands at 50 - 3 = 47.
    const float top = min.y + size.y;
    const float toUnits = 1 / unit;
    const auto addGlyphs = [&](Vec2 offset, auto colorOf) {
        for (const GlyphQuad& q : layout_.quads) {
            const float x0 = offset.x + min.x + q.min.x * toUnits;
            const float x1 = offset.x + min.x + q.max.x * toUnits;
            const float y0 = offset.y + top - q.max.y * toUnits;
            const float y1 = offset.y + top - q.min.y * toUnits;
            const Color c = context.faded(colorOf(q));
            const Quad2D quad{{{toScreen.apply({x0, y0}), {q.uvMin.x, q.uvMax.y}, c},
                               {toScreen.apply({x1, y0}), {q.uvMax.x, q.uvMax.y}, c},
                               {toScreen.apply({x1, y1}), {q.uvMax.x, q.uvMin.y}, c},
                               {toScreen.apply({x0, y1}), {q.uvMin.x, q.uvMin.y}, c}}};
            // The atlas may still grow in this pass: its texture is bound when the pass is drawn.
            context.list.add(QuadTexture::alpha, TextureHandle{}, quad);
        }
    };
    // Added before the text so that it lies underneath. Its alpha follows the glyph's: shadow
    // alpha 0.5 with glyph times tint alpha 0.5 gives 0.25.
    if (shadow.color.a > 0) {
        addGlyphs(shadow.offset, [&](const GlyphQuad& q) {
            Color c = shadow.color;
            c.a *= multiply(q.color, tint).a;
            return c;
        });
    }
    addGlyphs({0, 0}, [&](const GlyphQuad& q) { return multiply(q.color, tint); });
}

}  // namespace tl
