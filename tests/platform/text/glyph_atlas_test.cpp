/*
 * Checks an atlas that packs glyph bitmaps into one pixel image, finds them again by key, grows up
 * to a limit and starts over when full there. The tests follow it through three signals: the
 * revision, which rises as new glyphs go in, the dirty region, which covers changed pixels until
 * clearDirty(), and the epoch, which moves on when the atlas grows or resets.
 */
#include "platform/text/glyph_atlas.h"

#include <gtest/gtest.h>

namespace tl {
namespace {

GlyphBitmap square(int side, std::uint8_t value) {
    GlyphBitmap bitmap;
    bitmap.width = bitmap.height = side;
    bitmap.pixels.assign(static_cast<std::size_t>(side) * side, value);
    return bitmap;
}

std::uint8_t pixelAt(const GlyphAtlas& atlas, int x, int y) {
    return atlas.pixels()[static_cast<std::size_t>(y) * atlas.width() + x];
}

// Edges that only touch do not count: a glyph at x 0 with width 9 and one at x 9 fail the test 9 <
// 9.
bool overlaps(const AtlasGlyph& a, const AtlasGlyph& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(GlyphAtlas, PacksWithoutOverlapAndTracksChanges) {
    GlyphAtlas atlas(64, 64);
    atlas.clearDirty();
    std::vector<AtlasGlyph> placed;
    for (std::uint32_t g = 1; g <= 12; ++g) {
        const std::uint64_t revision = atlas.revision();
        // Sides cycle through 9, 10 and 8, and g doubles as the pixel value, so each glyph can be
        // recognised in the image.
        const AtlasGlyph* glyph = atlas.insert({0, g, 16}, square(8 + static_cast<int>(g % 3), g));
        ASSERT_NE(glyph, nullptr);
        EXPECT_GT(atlas.revision(), revision);
        EXPECT_EQ(pixelAt(atlas, glyph->x, glyph->y), g);
        const AtlasRegion dirty = atlas.dirtyRegion();
        EXPECT_TRUE(dirty.x0 <= glyph->x && dirty.x1 >= glyph->x + glyph->width &&
                    dirty.y0 <= glyph->y && dirty.y1 >= glyph->y + glyph->height);
        for (const AtlasGlyph& other : placed)
            EXPECT_FALSE(overlaps(*glyph, other));
        placed.push_back(*glyph);
    }
    atlas.clearDirty();
    EXPECT_TRUE(atlas.dirtyRegion().empty());
    EXPECT_EQ(atlas.insert({0, 1, 16}, square(8, 99))->x, placed[0].x);  // cached, not redrawn
    EXPECT_TRUE(atlas.dirtyRegion().empty());
    EXPECT_EQ(atlas.epoch(), 0u);
}

TEST(GlyphAtlas, GrowsKeepingGlyphsThenResetsWhenFullAtTheLimit) {
    // Starts at 32 pixels a side with a limit of 64. Two 21-pixel cells need 42, too many for 32,
    // while 64 holds three by three, as 3 x 21 = 63.
    GlyphAtlas atlas(32, 64);
    const AtlasGlyph first = *atlas.insert({0, 1, 16}, square(20, 7));
    atlas.insert({0, 2, 16}, square(20, 8));  // no room beside or below: grows
    EXPECT_EQ(atlas.width(), 64);
    EXPECT_EQ(atlas.epoch(), 1u);
    ASSERT_NE(atlas.find({0, 1, 16}), nullptr);
    EXPECT_EQ(pixelAt(atlas, first.x, first.y), 7);
    EXPECT_EQ(atlas.dirtyRegion().x1, 64);

    for (std::uint32_t g = 3; g <= 9; ++g)
        atlas.insert({0, g, 16}, square(20, 9));
    EXPECT_EQ(atlas.epoch(), 1u);  // nine 21-pixel cells fill 64x64
    atlas.insert({0, 10, 16}, square(20, 9));
    EXPECT_EQ(atlas.epoch(), 2u);
    EXPECT_EQ(atlas.find({0, 1, 16}), nullptr);
    ASSERT_NE(atlas.find({0, 10, 16}), nullptr);
    // Before the reset this point lay in the middle cell, roughly 21 to 41 each way; glyph 10
    // alone does not reach it.
    EXPECT_EQ(pixelAt(atlas, 30, 30), 0);  // cleared

    EXPECT_EQ(atlas.insert({0, 11, 16}, square(80, 1)), nullptr);  // larger than the limit
    // Refusing an oversized glyph must not cost the glyphs already placed.
    EXPECT_NE(atlas.find({0, 10, 16}), nullptr);
}

TEST(GlyphAtlas, EmptyGlyphsAreRememberedWithoutSpace) {
    GlyphAtlas atlas(32, 32);
    GlyphBitmap space;
    space.left = 0;
    // Width 0 with a non-null result means "known but blank", unlike the nullptr given for a glyph
    // that cannot fit.
    const AtlasGlyph* glyph = atlas.insert({0, 3, 12}, space);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->width, 0);
    EXPECT_NE(atlas.find({0, 3, 12}), nullptr);
}

}  // namespace
}  // namespace tl
