/*
 * Draws a picture, or a plain coloured rectangle, into a UI rectangle as quads. setSprite,
 * setPicture and show choose the source: a run-time picture in picture_ wins over the sprite name,
 * which draw otherwise looks up in the context's sprites. draw then fits the area, and fillMethod
 * decides whether it emits one quad, nine slices or a fan of triangles. In a partial fill, texture
 * coordinates come from the whole fitted area, so the picture is cropped instead of squeezed.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <vector>

#include "platform/content/content_error.h"
#include "platform/scene/field_traits.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_library.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_textures.h"

namespace tl {

template <>
struct FieldTraits<SpriteName> {
    static void read(const ContentNode& value, SpriteName& target, FieldReader& reader) {
        target.name = value.text();
        try {
            SpriteLibrary::check(reader.world(), target.name);
        } catch (const ContentError& e) {
            value.fail(std::string("expected a sprite that can be painted: ") + e.what());
        }
    }
    static constexpr auto copy = detail::copyPlain<SpriteName>;
    static ContentValue write(const SpriteName& v) { return v.name; }
};

template <>
struct EnumNames<FillMethod> {
    // In the order of the FillMethod enumerators; change both together.
    static constexpr std::array<std::string_view, 4> names{"none", "horizontal", "vertical",
                                                           "radial"};
};

void UiImage::describe(TypeBuilder<UiImage>& type) {
    type.field("sprite", &UiImage::sprite)
        .field("color", &UiImage::color)
        .field("fillAmount", &UiImage::fillAmount)
        .field("fillMethod", &UiImage::fillMethod)
        .field("preserveAspect", &UiImage::preserveAspect)
        .field("slice", &UiImage::slice)
        .field("raycastTarget", &UiImage::raycastTarget)
        .operation("SetSprite", &UiImage::setSprite);
}

void UiImage::setSprite(std::string_view name) {
    // A picture that cannot be painted is a content fault now, not a blank picture later.
    SpriteLibrary::check(world(), name);
    // Reached only when the check did not throw, so a rejected name leaves the current picture in
    // place.
    sprite.name = std::string(name);
    // draw prefers picture_, so an old run-time picture would hide the new sprite.
    picture_.reset();
}

void UiImage::setPicture(std::shared_ptr<const Image> picture) {
    picture_ = std::move(picture);
}

void UiImage::show(const Sprite* shown) {
    // setSprite drops picture_, so it has to come before setPicture.
    setSprite(shown ? std::string_view(shown->name()) : std::string_view());
    if (shown && shown->picture())
        setPicture(shown->picture());
}

namespace {

// The part of the rectangle a picture fills, in the element's own space, with its texture
// coordinates (from the picture's top-left).
struct FillArea {
    Vec2 lo, hi;
    Vec2 uvAt(Vec2 p) const {
        const Vec2 extent = hi - lo;
        // v runs down from the picture's top while y runs up, hence the 1 minus; an axis without
        // extent gets 0 instead of a division by zero.
        return {extent.x > 0 ? (p.x - lo.x) / extent.x : 0,
                extent.y > 0 ? 1 - (p.y - lo.y) / extent.y : 0};
    }
};

FillArea fitted(Vec2 lo, Vec2 size, const Image* picture, bool preserveAspect) {
    if (!preserveAspect || picture == nullptr || picture->height <= 0 || size.y <= 0)
        return {lo, lo + size};
    const float aspect = static_cast<float>(picture->width) / static_cast<float>(picture->height);
    Vec2 shown = size;
    // A 64x64 picture in a 200x100 rectangle has aspect 1 against 2, so the width shrinks to 100
    // and the picture starts 50 units in.
    if (size.x / size.y > aspect)
        shown.x = size.y * aspect;
    else
        shown.y = size.x / aspect;
    const Vec2 start = lo + (size - shown) * 0.5f;
    return {start, start + shown};
}

// Where a ray from the centre at `angle` (clockwise from straight up) leaves the rectangle.
Vec2 edgePoint(const FillArea& area, float angle) {
    const Vec2 centre = (area.lo + area.hi) * 0.5f;
    const Vec2 half = (area.hi - area.lo) * 0.5f;
    const float dx = std::sin(angle), dy = std::cos(angle);
    // A ray almost parallel to an axis would divide by nearly zero; the huge distance lets the
    // other pair of sides win the min below. Sine and cosine are not both near zero at one angle,
    // so one real distance remains.
    const float tx = std::fabs(dx) > 1e-6f ? half.x / std::fabs(dx) : 1e30f;
    const float ty = std::fabs(dy) > 1e-6f ? half.y / std::fabs(dy) : 1e30f;
    const float t = std::min(tx, ty);
    return {centre.x + dx * t, centre.y + dy * t};
}

}  // namespace

void UiImage::drawSliced(UiDrawContext& context, const Affine2D& m, Vec2 lo, Vec2 hi,
                         const Image& picture, TextureHandle texture, Color c) const {
    const Vec2 size = hi - lo;
    // Opposite borders must not overlap: slice 20 in a rectangle 30 wide and 100 high gives 15,
    // and the middle column has no width. The texture borders have their own limit, so the sliced
    // strip of the picture is squeezed into the smaller border.
    const float border = std::min({slice, size.x * 0.5f, size.y * 0.5f});
    // draw calls this only with a positive picture width and height, which these divisions need.
    const float uBorder = std::min(0.5f, slice / static_cast<float>(picture.width));
    const float vBorder = std::min(0.5f, slice / static_cast<float>(picture.height));
    // Three columns and three rows, bottom to top; texture rows count from the top.
    const float xs[4] = {lo.x, lo.x + border, hi.x - border, hi.x};
    const float ys[4] = {lo.y, lo.y + border, hi.y - border, hi.y};
    const float us[4] = {0, uBorder, 1 - uBorder, 1};
    const float vs[4] = {1, 1 - vBorder, vBorder, 0};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto at = [&](int i, int j) {
                return Vertex2D{m.apply({xs[i], ys[j]}), {us[i], vs[j]}, c};
            };
            context.list.add(texture ? QuadTexture::color : QuadTexture::none, texture,
                             Quad2D{{at(column, row), at(column + 1, row), at(column + 1, row + 1),
                                     at(column, row + 1)}});
        }
    }
}

void UiImage::draw(UiDrawContext& context, const UiRect& rect) {
    const float amount = clamp01(fillAmount);
    // FillMethod::none ignores fillAmount, so it still draws at 0.
    if (amount <= 0 && fillMethod != FillMethod::none)
        return;
    const std::shared_ptr<const Image> picture =
        picture_ ? picture_ : context.sprites.find(sprite.name);
    const TextureHandle texture = context.textures.picture(picture);
    const QuadTexture kind = texture ? QuadTexture::color : QuadTexture::none;
    const auto& placed = rect.placement();
    const FillArea area = fitted(placed.min, placed.size, picture.get(), preserveAspect);
    const Affine2D& m = placed.toScreen;
    const Color c = context.faded(drawnColor());
    auto corner = [&](Vec2 p) { return Vertex2D{m.apply(p), area.uvAt(p), c}; };
    auto quad = [&](Vec2 lo, Vec2 hi) {
        context.list.add(
            kind, texture,
            Quad2D{{corner(lo), corner({hi.x, lo.y}), corner(hi), corner({lo.x, hi.y})}});
    };
    switch (fillMethod) {
        case FillMethod::none:
            if (slice > 0 && picture && picture->width > 0 && picture->height > 0) {
                drawSliced(context, placed.toScreen, area.lo, area.hi, *picture, texture, c);
                return;
            }
            quad(area.lo, area.hi);
            return;
        case FillMethod::horizontal:
            quad(area.lo, {lerp(area.lo.x, area.hi.x, amount), area.hi.y});
            return;
        case FillMethod::vertical:
            quad(area.lo, {area.hi.x, lerp(area.lo.y, area.hi.y, amount)});
            return;
        case FillMethod::radial: {
            // A fan from the centre; the corners inside the swept angle are fan points too, so
            // every triangle's outer edge lies on one side of the rectangle.
            const Vec2 half = (area.hi - area.lo) * 0.5f;
            // Angle from straight up to the top right corner, 45 degrees for a square; the other
            // three corners follow by symmetry.
            const float cornerAngle = std::atan2(half.x, half.y);
            const float end = amount * 2 * kPi;
            std::vector<float> angles{0};
            for (const float a :
                 {cornerAngle, kPi - cornerAngle, kPi + cornerAngle, 2 * kPi - cornerAngle}) {
                // Strict bounds keep out angles that repeat the start or the end. For a square at
                // amount 0.5 the angles are 0, 45, 135 and 180 degrees, giving three triangles.
                if (a > 0 && a < end)
                    angles.push_back(a);
            }
            angles.push_back(end);
            const Vertex2D centre = corner((area.lo + area.hi) * 0.5f);
            for (size_t i = 0; i + 1 < angles.size(); ++i) {
                const Vertex2D from = corner(edgePoint(area, angles[i]));
                const Vertex2D to = corner(edgePoint(area, angles[i + 1]));
                // The list takes quads, so a triangle repeats its last corner.
                context.list.add(kind, texture, Quad2D{{centre, from, to, to}});
            }
            return;
        }
    }
}

}  // namespace tl
