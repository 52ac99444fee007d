/*
 * Stores glyph bitmaps in one square pixel buffer and remembers each placement by key. insert
 * returns a known glyph at once; otherwise it asks pack for a slot, growing or resetting the atlas
 * until one is found, then copies the rows and marks them dirty. A returned pointer stays valid
 * until reset clears the map.
 */
#include "platform/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace tl {
namespace {

// Empty pixels around each glyph so that filtering never samples a neighbour.
constexpr int kPadding = 1;

}  // namespace

// maxSide_ is raised to the starting side if it is smaller, so width_ cannot exceed it.
GlyphAtlas::GlyphAtlas(int initialSide, int maxSide)
    : width_(std::max(initialSide, 16)),
      height_(width_),
      maxSide_(std::max(maxSide, width_)),
      pixels_(static_cast<std::size_t>(width_) * height_, 0) {
    markDirty({0, 0, width_, height_});
}

const AtlasGlyph* GlyphAtlas::find(const GlyphKey& key) const {
    const auto it = glyphs_.find(key);
    return it == glyphs_.end() ? nullptr : &it->second;
}

const AtlasGlyph* GlyphAtlas::insert(const GlyphKey& key, const GlyphBitmap& bitmap) {
    if (const AtlasGlyph* known = find(key))
        return known;
    AtlasGlyph placed;
    // An empty bitmap, such as a space, takes no slot but is still stored, so the next find
    // succeeds.
    if (bitmap.width > 0 && bitmap.height > 0) {
        const int w = bitmap.width + kPadding;
        const int h = bitmap.height + kPadding;
        if (w > maxSide_ || h > maxSide_)
            return nullptr;
        std::optional<AtlasGlyph> slot = pack(w, h);
        // This ends because the atlas grows to maxSide_ and is then emptied, and the check above
        // ensures that an empty one has room.
        while (!slot) {
            if (width_ < maxSide_) {
                grow();
            } else {
                reset();
            }
            slot = pack(w, h);
        }
        placed = *slot;
        placed.width = bitmap.width;
        placed.height = bitmap.height;
        for (int row = 0; row < bitmap.height; ++row) {
            std::memcpy(&pixels_[static_cast<std::size_t>(placed.y + row) * width_ + placed.x],
                        &bitmap.pixels[static_cast<std::size_t>(row) * bitmap.width], bitmap.width);
        }
        markDirty({placed.x, placed.y, placed.x + placed.width, placed.y + placed.height});
    }
    placed.left = bitmap.left;
    placed.top = bitmap.top;
    return &glyphs_.insert_or_assign(key, placed).first->second;
}

std::optional<AtlasGlyph> GlyphAtlas::pack(int width, int height) {
    // The lowest shelf that is tall enough without wasting more than a third of its height.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        // A glyph of padded height 12 accepts shelves from 12 to 18 high, as 18 * 2 <= 12 * 3.
        if (shelf.height >= height && shelf.height * 2 <= height * 3 &&
            shelf.cursor + width <= width_ && (!best || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    if (!best) {
        const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
        if (top + height > height_ || width > width_)
            return std::nullopt;
        best = &shelves_.emplace_back(Shelf{top, height, 0});
    }
    AtlasGlyph slot;
    slot.x = best->cursor;
    slot.y = best->y;
    best->cursor += width;
    return slot;
}

// Pixel positions and shelves survive, but x = 256 moves from u = 0.5 to 0.25 when the side goes
// from 512 to 1024, hence the new epoch.
void GlyphAtlas::grow() {
    const int side = std::min(width_ * 2, maxSide_);
    std::vector<std::uint8_t> larger(static_cast<std::size_t>(side) * side, 0);
    for (int row = 0; row < height_; ++row) {
        std::memcpy(&larger[static_cast<std::size_t>(row) * side],
                    &pixels_[static_cast<std::size_t>(row) * width_], width_);
    }
    pixels_ = std::move(larger);
    width_ = height_ = side;
    ++epoch_;
    markDirty({0, 0, width_, height_});
}

void GlyphAtlas::reset() {
    // insert does not write the padding, so old pixels would otherwise remain between new glyphs.
    std::fill(pixels_.begin(), pixels_.end(), 0);
    shelves_.clear();
    glyphs_.clear();
    ++epoch_;
    markDirty({0, 0, width_, height_});
}

void GlyphAtlas::markDirty(AtlasRegion region) {
    // The union is one bounding box and may cover unchanged pixels. Merging with an empty region
    // would stretch it to the origin.
    dirty_ = dirty_.empty()
                 ? region
                 : AtlasRegion{std::min(dirty_.x0, region.x0), std::min(dirty_.y0, region.y0),
                               std::max(dirty_.x1, region.x1), std::max(dirty_.y1, region.y1)};
    ++revision_;
}

}  // namespace tl
