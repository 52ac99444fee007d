#pragma once
// The glyph atlas: one single-channel bitmap that rasterised glyphs are packed into on demand,
// shelf by shelf. The renderer uploads it; `revision` and the dirty region say what changed.
// When it is full it doubles in size up to a limit, then starts again empty. Either way the
// placement of earlier glyphs in texture coordinates is gone, so `epoch` moves on and every
// layout made under an older epoch must be laid out again.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/base/math.h"

namespace tl {

// A rasterised glyph, rows top to bottom; `left`/`top` place it from the pen on the baseline.
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;
    std::vector<std::uint8_t> pixels;
};

struct GlyphKey {
    std::uint32_t face = 0;
    std::uint32_t glyph = 0;
    int pixelSize = 0;
    constexpr bool operator==(const GlyphKey&) const = default;
};

// Where a glyph sits in the atlas (pixels) and how it sits on the pen.
struct AtlasGlyph {
    int x = 0, y = 0, width = 0, height = 0;
    int left = 0, top = 0;
};

// Pixel rectangle [x0, x1) x [y0, y1).
struct AtlasRegion {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

class GlyphAtlas {
  public:
    explicit GlyphAtlas(int initialSide = 512, int maxSide = 4096);

    // Filling
    const AtlasGlyph* find(const GlyphKey& key) const;
    // Packs the bitmap; nullptr only when it cannot fit even an empty atlas of the largest size.
    const AtlasGlyph* insert(const GlyphKey& key, const GlyphBitmap& bitmap);

    // Contents for the renderer
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    Vec2 uv(int x, int y) const {
        return {static_cast<float>(x) / static_cast<float>(width_),
                static_cast<float>(y) / static_cast<float>(height_)};
    }

    // Change tracking
    std::uint64_t revision() const { return revision_; }
    std::uint64_t epoch() const { return epoch_; }
    AtlasRegion dirtyRegion() const { return dirty_; }
    void clearDirty() { dirty_ = {}; }

  private:
    struct Shelf {
        int y = 0, height = 0, cursor = 0;
    };
    struct KeyHash {
        std::size_t operator()(const GlyphKey& k) const {
            return (static_cast<std::size_t>(k.face) * 0x9E3779B97F4A7C15ull) ^
                   (static_cast<std::size_t>(k.glyph) << 12) ^
                   static_cast<std::size_t>(k.pixelSize);
        }
    };

    std::optional<AtlasGlyph> pack(int width, int height);
    void grow();
    void reset();
    void markDirty(AtlasRegion region);

    int width_, height_;
    const int maxSide_;
    std::vector<std::uint8_t> pixels_;
    std::vector<Shelf> shelves_;
    std::unordered_map<GlyphKey, AtlasGlyph, KeyHash> glyphs_;
    std::uint64_t revision_ = 0;
    std::uint64_t epoch_ = 0;
    AtlasRegion dirty_;
};

}  // namespace tl
