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

}  // namespace

void UiDrawList::add(QuadTexture kind, TextureHandle texture, const Quad2D& quad) {
    add(kind, texture, std::span<const Quad2D>(&quad, 1));
}

void UiDrawList::add(QuadTexture kind, TextureHandle texture, std::span<const Quad2D> quads) {
    while (!quads.empty() && invisible(quads.front()))
        quads = quads.subspan(1);
    if (quads.empty())
        return;
    const std::optional<Rect> clip =
        clips_.empty() ? std::nullopt : std::optional<Rect>(clips_.back());
    if (batches_.empty() || batches_.back().kind != kind || batches_.back().texture != texture ||
        !sameClip(batches_.back().clip, clip)) {
        batches_.push_back({kind, texture, clip, {}});
    }
    auto& target = batches_.back().quads;
    std::copy_if(quads.begin(), quads.end(), std::back_inserter(target),
                 [](const Quad2D& quad) { return !invisible(quad); });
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
