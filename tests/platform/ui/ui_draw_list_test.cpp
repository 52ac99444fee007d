// How a UI pass's quads become batches: quads join an earlier batch of their look only past
// batches they do not overlap (so every pixel blends in the order drawn), and quads that
// cannot change a pixel are left out without breaking the batch around them.

#include "platform/ui/ui_draw_list.h"

#include <gtest/gtest.h>

namespace tl {
namespace {

Quad2D Box(float x, Color color) {
    return Quad2D::rectangle({x, 0, 10, 10}, {0, 0, 1, 1}, color);
}

constexpr Color kOpaque{1, 1, 1, 1};
constexpr Color kClear{1, 1, 1, 0};

TEST(UiDrawListTest, AFullyTransparentQuadIsLeftOutAndDoesNotSplitTheBatch) {
    UiDrawList list;
    list.add(QuadTexture::none, {}, Box(0, kOpaque));
    // a full-screen touch blocker with a picture of its own
    list.add(QuadTexture::color, TextureHandle{7},
             Quad2D::rectangle({0, 0, 480, 800}, {0, 0, 1, 1}, kClear));
    list.add(QuadTexture::none, {}, Box(20, kOpaque));
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].quads.size(), 2u);
}

TEST(UiDrawListTest, AQuadVisibleAtOneCornerIsKeptInOrder) {
    Quad2D fading = Box(10, kClear);
    fading.corners[2].color.a = 0.5f;
    const Quad2D quads[] = {Box(0, kClear), fading, Box(20, kClear), Box(30, kOpaque)};
    UiDrawList list;
    list.add(QuadTexture::alpha, {}, quads);
    ASSERT_EQ(list.batches().size(), 1u);
    const auto& kept = list.batches()[0].quads;
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].corners[0].position.x, 10);
    EXPECT_EQ(kept[1].corners[0].position.x, 30);
}

TEST(UiDrawListTest, OnlyTransparentQuadsMakeNoBatch) {
    UiDrawList list;
    const Quad2D quads[] = {Box(0, kClear), Box(10, kClear)};
    list.add(QuadTexture::none, {}, quads);
    EXPECT_TRUE(list.batches().empty());
}

// A row of buttons (picture, then label) drawn one after the other.
TEST(UiDrawListTest, ApartButtonsShareOneBatchPerLook) {
    const TextureHandle picture{3};
    UiDrawList list;
    for (int button = 0; button < 4; ++button) {
        const float x = static_cast<float>(button) * 100;
        list.add(QuadTexture::color, picture, Box(x, kOpaque));
        list.add(QuadTexture::alpha, {}, Box(x + 2, kOpaque));
    }
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_EQ(list.batches()[0].texture, picture);
    EXPECT_EQ(list.batches()[0].quads.size(), 4u);
    EXPECT_EQ(list.batches()[1].kind, QuadTexture::alpha);
    EXPECT_EQ(list.batches()[1].quads.size(), 4u);
}

TEST(UiDrawListTest, AQuadNeverJumpsOverOneItOverlapsOrOneUnderAnotherClip) {
    const struct {
        const char* name;
        float thirdAt;   // x of the third quad; the second covers 20..30
        bool clipThird;  // draw the third inside a clip
        size_t batches;
    } cases[] = {
        {"apart: joins the first", 50, false, 2},
        {"overlapping the second", 25, false, 3},
        {"touching the second's edge", 30, false, 3},
        {"apart but clipped", 50, true, 3},
    };
    for (const auto& c : cases) {
        UiDrawList list;
        list.add(QuadTexture::none, {}, Box(0, kOpaque));
        list.add(QuadTexture::color, TextureHandle{5}, Box(20, kOpaque));
        if (c.clipThird)
            list.pushClip({0, 0, 480, 800});
        list.add(QuadTexture::none, {}, Box(c.thirdAt, kOpaque));
        list.popClip();
        ASSERT_EQ(list.batches().size(), c.batches) << c.name;
        // the third quad comes last in the batch it went to
        const UiDrawBatch& holder = c.batches == 2 ? list.batches()[0] : list.batches().back();
        EXPECT_EQ(holder.quads.back().corners[0].position.x, c.thirdAt) << c.name;
    }
}

}  // namespace
}  // namespace tl
