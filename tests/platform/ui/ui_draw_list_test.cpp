// How a UI pass's quads become batches: quads that cannot change a pixel are left out without
// breaking the batch around them, and a quad visible at any corner is kept in its place.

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

}  // namespace
}  // namespace tl
