/*
 * Rasterises shapes by measuring how far each pixel centre lies from a shape's outline and turning
 * that distance into coverage. For each shape, paintShapes finds the outline's box, limits the
 * loop to the pixels near it, and blends colour into a floating-point buffer shared by all shapes,
 * which becomes bytes only at the end. paintingWork uses the same boxes and pixel spans to
 * estimate the cost without painting, so a change to one must be matched in the other. List order
 * matters, because painting and cutting both act on what earlier shapes left in the buffer.
 */
#include "platform/ui/sprite_shapes.h"

#include <algorithm>
#include <cmath>

namespace tl {
namespace {

// The result is in pixels: negative inside, zero on the outline, positive outside.
float signedDistance(const SpriteShape& s, Vec2 p) {
    switch (s.kind) {
        case ShapeKind::rectangle: {
            const Vec2 half = s.size * 0.5f;
            const Vec2 centre = s.min + half;
            // A radius beyond half the shorter side is reduced to it: a 40 by 10 rectangle with
            // radius 30 uses 5.
            const float r = std::clamp(s.radius, 0.0f, std::min(half.x, half.y));
            // Distances are taken to a box shrunk by r, and subtracting r at the end grows it back
            // with round corners. For half sizes 32 and 20 with r = 6, the sharp corner has q =
            // (6, 6) and a result of 8.49 - 6 = 2.49, outside the shape; the centre gives -14 - 6
            // = -20.
            const float qx = std::fabs(p.x - centre.x) - half.x + r;
            const float qy = std::fabs(p.y - centre.y) - half.y + r;
            const float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.length();
            return outside + std::min(std::max(qx, qy), 0.0f) - r;
        }
        case ShapeKind::circle:
            return (p - s.centre).length() - s.radius;
        case ShapeKind::polygon: {
            const auto& v = s.points;
            // Fewer than three corners enclose nothing, and this large distance yields zero
            // coverage.
            if (v.size() < 3)
                return 1e9f;
            float nearest = 1e18f;
            bool inside = false;
            // j trails i and starts at the last corner, so the closing edge is included.
            for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                const Vec2 e = v[j] - v[i];
                const Vec2 w = p - v[i];
                const float lengthSquared = e.x * e.x + e.y * e.y;
                // The nearest point on the edge, as a fraction of its length clamped to its ends.
                // Repeated corners make an edge of zero length, which would otherwise divide by
                // zero.
                const float t =
                    lengthSquared > 0
                        ? std::clamp((w.x * e.x + w.y * e.y) / lengthSquared, 0.0f, 1.0f)
                        : 0.0f;
                const Vec2 off = w - e * t;
                nearest = std::min(nearest, off.x * off.x + off.y * off.y);
                // Each edge crossed to the right of p flips the state, so overlapping parts of a
                // self-crossing polygon can become holes. The first test also excludes horizontal
                // edges, which keeps the divisor from being zero, and counts a corner level with p
                // consistently for both of its edges.
                if ((v[i].y > p.y) != (v[j].y > p.y) &&
                    p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                    inside = !inside;
            }
            const float d = std::sqrt(nearest);
            return inside ? -d : d;
        }
    }
    return 1e9f;
}

Color mix(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// The box of a shape's outline in sprite space.
struct Box {
    Vec2 lo, hi;
};

Box outlineOf(const SpriteShape& s) {
    Box box{s.min, s.min + s.size};
    if (s.kind == ShapeKind::circle) {
        box = {s.centre - Vec2{s.radius, s.radius}, s.centre + Vec2{s.radius, s.radius}};
    } else if (s.kind == ShapeKind::polygon && !s.points.empty()) {
        box = {s.points[0], s.points[0]};
        for (const Vec2& q : s.points)
            box = {{std::min(box.lo.x, q.x), std::min(box.lo.y, q.y)},
                   {std::max(box.hi.x, q.x), std::max(box.hi.y, q.y)}};
    }
    // A negative size or radius reverses the corners, so they are sorted: min 10 with size -4
    // gives 6 to 10.
    return {{std::min(box.lo.x, box.hi.x), std::min(box.lo.y, box.hi.y)},
            {std::max(box.lo.x, box.hi.x), std::max(box.lo.y, box.hi.y)}};
}

// Where a pixel sits along the shape's gradient, 0..1.
float gradientPosition(const SpriteShape& s, const Box& outline, Vec2 p) {
    const Vec2 lo = outline.lo;
    const Vec2 extent = outline.hi - outline.lo;
    switch (s.gradient) {
        case GradientKind::vertical:
            return extent.y > 0 ? clamp01((p.y - lo.y) / extent.y) : 0;
        case GradientKind::horizontal:
            return extent.x > 0 ? clamp01((p.x - lo.x) / extent.x) : 0;
        case GradientKind::radial: {
            // Half the longer side, so a 64 by 40 outline reaches colorTo 32 pixels from its
            // centre; anything further keeps that colour.
            const float reach = std::max(extent.x, extent.y) * 0.5f;
            return reach > 0 ? clamp01((p - (lo + extent * 0.5f)).length() / reach) : 0;
        }
        case GradientKind::none:
            return 0;
    }
    return 0;
}

// A sprite-space coordinate as a pixel index within 0..limit (a NaN as 0).
int pixelIndex(float v, int limit) {
    // Written as a negation because every comparison with NaN is false.
    if (!(v > 0))
        return 0;
    return v < static_cast<float>(limit) ? static_cast<int>(v) : limit;
}

// The pixels a shape can touch: coverage needs a distance under half a pixel, and the distance
// to a shape is never less than the distance to its outline's box, so one pixel around the box
// holds every pixel it paints. Columns [x0, x1) and rows [row0, row1).
struct PixelSpan {
    int x0, x1, row0, row1;
    double count() const { return static_cast<double>(x1 - x0) * (row1 - row0); }
};

PixelSpan pixelsOf(const Box& outline, int width, int height) {
    return {pixelIndex(std::floor(outline.lo.x - 1), width),
            pixelIndex(std::ceil(outline.hi.x + 1), width),
            pixelIndex(std::floor(static_cast<float>(height) - outline.hi.y - 1), height),
            pixelIndex(std::ceil(static_cast<float>(height) - outline.lo.y + 1), height)};
}

double edgesOf(const SpriteShape& s) {
    return std::max<double>(1, static_cast<double>(s.points.size()));
}

}  // namespace

std::vector<Vec2> starPoints(Vec2 centre, int count, float outer, float inner) {
    std::vector<Vec2> points;
    // Outer and inner corners alternate, so a count of 5 gives ten corners 36 degrees apart,
    // running anticlockwise. Counts below 2 are raised to 2.
    const int corners = std::max(2, count) * 2;
    for (int i = 0; i < corners; ++i) {
        const float angle = kPi / 2 + static_cast<float>(i) * kPi * 2 / static_cast<float>(corners);
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({centre.x + std::cos(angle) * r, centre.y + std::sin(angle) * r});
    }
    return points;
}

double paintingWork(int width, int height, const std::vector<SpriteShape>& shapes) {
    double work = static_cast<double>(width) * height;
    // A circle of radius 10 in the middle of a 64 by 64 picture adds its 22 by 22 span: 4096 + 484
    // = 4580.
    for (const SpriteShape& s : shapes)
        work += edgesOf(s) * pixelsOf(outlineOf(s), width, height).count();
    return work;
}

Image paintShapes(int width, int height, const std::vector<SpriteShape>& shapes) {
    Image image{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4)};
    // Colours are stored multiplied by alpha, so blending and cutting are plain scaling, and
    // floats avoid rounding after each shape.
    std::vector<float> premultiplied(static_cast<size_t>(width) * height * 4, 0.0f);
    // Shape by shape over the pixels each can touch; every pixel still takes the shapes in order.
    for (const SpriteShape& s : shapes) {
        const Box outline = outlineOf(s);
        const PixelSpan span = pixelsOf(outline, width, height);
        for (int row = span.row0; row < span.row1; ++row) {
            for (int x = span.x0; x < span.x1; ++x) {
                const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(height - row) - 0.5f};
                float* out = &premultiplied[(static_cast<size_t>(row) * width + x) * 4];
                float d = signedDistance(s, p);
                if (s.stroke > 0)
                    d = std::fabs(d + s.stroke * 0.5f) - s.stroke * 0.5f;
                // A pixel centre on the outline is half covered; half a pixel further in it is
                // fully covered.
                const float coverage = clamp01(0.5f - d);
                if (coverage <= 0)
                    continue;
                if (s.cut) {
                    // Colour and alpha shrink together, so what remains keeps its hue. The cutting
                    // shape's own colour is not used.
                    for (int k = 0; k < 4; ++k)
                        out[k] *= 1 - coverage;
                    continue;
                }
                const Color c = s.gradient == GradientKind::none
                                    ? s.color
                                    : mix(s.color, s.colorTo, gradientPosition(s, outline, p));
                // The new colour goes over the old: half-covered opaque white on opaque black
                // gives 0.5 grey with alpha still 1.
                const float a = clamp01(c.a) * coverage;
                out[0] = c.r * a + out[0] * (1 - a);
                out[1] = c.g * a + out[1] * (1 - a);
                out[2] = c.b * a + out[2] * (1 - a);
                out[3] = a + out[3] * (1 - a);
            }
        }
    }
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        const float* out = &premultiplied[i];
        const float alpha = out[3];
        for (int k = 0; k < 3; ++k) {
            // Divides alpha back out for the stored picture: 0.25 at alpha 0.5 becomes 0.5, stored
            // as 128. Fully transparent pixels become black instead of dividing by zero.
            const float straight = alpha > 0 ? out[k] / alpha : 0;
            image.rgba[i + k] = static_cast<std::uint8_t>(std::lround(clamp01(straight) * 255));
        }
        image.rgba[i + 3] = static_cast<std::uint8_t>(std::lround(clamp01(alpha) * 255));
    }
    return image;
}

}  // namespace tl
