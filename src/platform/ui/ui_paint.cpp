/*
 * Builds the quad for a box given in an element's own space and adds it to the draw list, textured
 * or flat.
 */
#include "platform/ui/ui_paint.h"

#include "platform/ui/sprite_library.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_textures.h"

namespace tl {

// Texture v runs against y: the low edge samples v = 1 and the high edge v = 0.
Quad2D boxQuad(const Affine2D& m, Vec2 lo, Vec2 hi, Color c) {
    return Quad2D{{{m.apply(lo), {0, 1}, c},
                   {m.apply({hi.x, lo.y}), {1, 1}, c},
                   {m.apply(hi), {1, 0}, c},
                   {m.apply({lo.x, hi.y}), {0, 0}, c}}};
}

void paintBox(UiDrawContext& context, const Affine2D& toScreen, Vec2 lo, Vec2 hi, Color color,
              std::string_view sprite) {
    const TextureHandle texture =
        sprite.empty() ? TextureHandle{} : context.textures.picture(context.sprites.find(sprite));
    // A named sprite for which no texture comes back is drawn as a flat box too.
    context.list.add(texture ? QuadTexture::color : QuadTexture::none, texture,
                     boxQuad(toScreen, lo, hi, context.faded(color)));
}

}  // namespace tl
