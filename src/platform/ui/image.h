#pragma once
// A picture in a UI rectangle, named "Image" in content (tl::Image is the pixel picture itself).
// Content fields:
//   sprite         "sprites/coin.json", a built-in "shape:circle" (see sprite_library.h), or ""
//                  for a plain rectangle of the colour
//   color          multiplies the picture
//   fillAmount     0..1, how much of it shows (1)
//   fillMethod     "none", "horizontal" (from the left), "vertical" (from the bottom) or
//                  "radial" (clockwise from the top)
//   preserveAspect fit the picture inside the rectangle without stretching (false)
//   slice          picture pixels at each edge that are not stretched (0): the corners keep
//                  their shape at any size, one reference unit a pixel (less when the rectangle
//                  is smaller than two borders); the edges stretch along, the middle both ways
//   raycastTarget  blocks touches to what is behind it (false)
// A picture made at run time (a downloaded avatar) replaces the sprite until cleared.

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/render_types.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/affine2d.h"
#include "platform/ui/ui_graphic.h"

namespace tl {

class Sprite;

enum class FillMethod { none, horizontal, vertical, radial };

// A sprite name as content gives it: the scene fails to load when it names a sprite that
// cannot be painted.
struct SpriteName {
    std::string name;
};

class UiImage : public UiGraphic {
  public:
    static constexpr std::string_view kTypeName = "Image";
    static void describe(TypeBuilder<UiImage>& type);

    // ---- editor values --------------------------------------------------------------------
    SpriteName sprite;
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::none;
    bool preserveAspect = false;
    float slice = 0;

    // ---- operations -----------------------------------------------------------------------
    void setSprite(std::string_view name);
    void setPicture(std::shared_ptr<const Image> picture);
    // Shows `shown` (a sprite or a made picture); none clears the image.
    void show(const Sprite* shown);
    // A sprite or a run-time picture is set.
    bool hasPicture() const { return picture_ != nullptr || !sprite.name.empty(); }

    // ---- drawing --------------------------------------------------------------------------
    void draw(UiDrawContext& context, const UiRect& rect) override;

  private:
    void drawSliced(UiDrawContext& context, const Affine2D& toScreen, Vec2 lo, Vec2 hi,
                    const Image& picture, TextureHandle texture, Color color) const;

    std::shared_ptr<const Image> picture_;
};

}  // namespace tl
