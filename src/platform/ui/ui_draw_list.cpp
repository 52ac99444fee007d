#include "platform/ui/ui_draw_list.h"

#include <algorithm>
#include <iterator>

namespace tl {
namespace {

Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool sameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (a.has_value() != b.has_value())
        return false;
    return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}

// Every colour is multiplied by its alpha when blended, so a quad transparent at all four
// corners leaves the frame as it was. Invisible touch blockers are often full-screen: on a
// software renderer each would cost a blended pass over the whole frame.
bool invisible(const Quad2D& quad) {
    return std::all_of(std::begin(quad.corners), std::end(quad.corners),
                       [](const Vertex2D& corner) { return corner.color.a <= 0; });
}

Rect bounds(const Quad2D& quad) {
    float x0 = quad.corners[0].position.x, x1 = x0;
    float y0 = quad.corners[0].position.y, y1 = y0;
    for (const Vertex2D& corner : quad.corners) {
        x0 = std::min(x0, corner.position.x);
        x1 = std::max(x1, corner.position.x);
        y0 = std::min(y0, corner.position.y);
        y1 = std::max(y1, corner.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect unite(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width);
    const float y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Touching edges count, and so does anything not a number: a wrong "apart" would reorder
// pixels, a wrong "overlaps" only costs a draw.
bool overlaps(const Rect& a, const Rect& b) {
    return !(a.x + a.width < b.x || b.x + b.width < a.x || a.y + a.height < b.y ||
             b.y + b.height < a.y);
}

}  // namespace

void UiDrawList::add(QuadTexture kind, TextureHandle texture, const Quad2D& quad) {
    add(kind, texture, std::span<const Quad2D>(&quad, 1));
}

void UiDrawList::add(QuadTexture kind, TextureHandle texture, std::span<const Quad2D> quads) {
    std::optional<Rect> covered;
    for (const Quad2D& quad : quads) {
        if (!invisible(quad))
            covered = covered ? unite(*covered, bounds(quad)) : bounds(quad);
    }
    if (!covered)
        return;
    const std::optional<Rect> clip =
        clips_.empty() ? std::nullopt : std::optional<Rect>(clips_.back());
    UiDrawBatch& batch = batchFor(kind, texture, clip, *covered);
    batch.bounds = batch.quads.empty() ? *covered : unite(batch.bounds, *covered);
    std::copy_if(quads.begin(), quads.end(), std::back_inserter(batch.quads),
                 [](const Quad2D& quad) { return !invisible(quad); });
}

UiDrawBatch& UiDrawList::batchFor(QuadTexture kind, TextureHandle texture,
                                  const std::optional<Rect>& clip, const Rect& covered) {
    // Blending order matters only where quads overlap, so new quads may join an earlier batch
    // of the same look when nothing drawn since then touches them: a page of buttons then
    // costs a few draws instead of a few per button.
    int looked = 0;
    for (auto it = batches_.rbegin(); it != batches_.rend() && looked < kLookBack; ++it, ++looked) {
        if (it->kind == kind && it->texture == texture && sameClip(it->clip, clip))
            return *it;
        if (overlaps(it->bounds, covered))
            break;
    }
    batches_.push_back({kind, texture, clip, covered, {}});
    return batches_.back();
}

void UiDrawList::pushClip(const Rect& screenRect) {
    clips_.push_back(clips_.empty() ? screenRect : intersect(clips_.back(), screenRect));
}

void UiDrawList::popClip() {
    if (!clips_.empty())
        clips_.pop_back();
}

void UiDrawList::clear() {
    batches_.clear();
    clips_.clear();
}

}  // namespace tl
