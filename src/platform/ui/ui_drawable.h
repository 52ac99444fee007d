#pragma once
// What a UI component that shows something implements, and what it is handed to draw with: the
// draw list of the pass, the textures, text engine and sprites, and the opacity of the groups
// around it.

#include "platform/base/math.h"

namespace tl {

class UiDrawList;
class UiTextures;
class TextEngine;
class SpriteLibrary;
class UiRect;

struct UiDrawContext {
    UiDrawList& list;
    UiTextures& textures;
    TextEngine& text;
    SpriteLibrary& sprites;
    float alpha = 1;     // product of the UiGroup alphas above
    double seconds = 0;  // real time, for blinking carets

    Color faded(Color c) const { return {c.r, c.g, c.b, c.a * alpha}; }
};

class UiDrawable {
  public:
    virtual ~UiDrawable() = default;
    // Draws into `rect`'s placement from the last layout.
    virtual void draw(UiDrawContext& context, const UiRect& rect) = 0;
};

inline Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
inline Color withAlphaTimes(Color c, float factor) {
    return {c.r, c.g, c.b, c.a * factor};
}

}  // namespace tl
