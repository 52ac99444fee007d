// What the UI puts on the screen: fill shares for every fill method, group fades, fonts changed
// at run time, and toasts over every canvas.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/animation/pose_binding.h"
#include "platform/scene/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/support/ui_world.h"
#include "platform/ui/text.h"
#include "platform/ui/toasts.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_rect.h"

namespace tl {
namespace {

class UiDrawingTest : public UiWorld {
  protected:
    void SetUp() override {
        UiWorld::SetUp();
        ASSERT_TRUE(openRenderer());
        GameObject& canvasObject = world.createObject("Page");
        canvasObject.addComponent<Canvas>();
        canvas = &canvasObject;
        panel = &world.createObject("Panel", canvas);
        group = &panel->addComponent<UiGroup>();
        UiRect& rect = panel->addComponent<UiRect>();
        rect.sizeDelta = {200, 100};  // centred: x 140..340, y 350..450
        image = &panel->addComponent<UiImage>();
        image->color = {1, 1, 1, 1};
    }
    Rect area() const { return panel->getComponent<UiRect>()->screenBounds(); }
    float whiteShare() {
        const Image picture = frame();
        const Rect a = area();
        const int white = countPixels(picture, a, [](const Rgba& p) { return p.r > 127; });
        return static_cast<float>(white) / (a.width * a.height);
    }

    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    UiGroup* group = nullptr;
    UiImage* image = nullptr;
};

// Radial fills sweep an angle, so their share of a wide rectangle is the amount only at whole
// quarters.
TEST_F(UiDrawingTest, EveryFillMethodShowsItsShare) {
    const struct {
        FillMethod method;
        float amount, share;
    } cases[] = {
        {FillMethod::none, 0.3f, 1},          {FillMethod::horizontal, 0.3f, 0.3f},
        {FillMethod::horizontal, 0, 0},       {FillMethod::horizontal, 1.7f, 1},
        {FillMethod::vertical, 0.45f, 0.45f}, {FillMethod::radial, 0.25f, 0.25f},
        {FillMethod::radial, 0.75f, 0.75f},   {FillMethod::radial, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + " at " +
                     std::to_string(c.amount));
        image->fillMethod = c.method;
        image->fillAmount = c.amount;
        EXPECT_NEAR(whiteShare(), c.share, 0.015f);
    }
    // A radial quarter is the top-right quarter: clockwise from straight up.
    image->fillMethod = FillMethod::radial;
    image->fillAmount = 0.25f;
    const Image picture = frame();
    EXPECT_GT(pixelAt(picture, 300, 430).r, 127);
    EXPECT_LT(pixelAt(picture, 180, 430).r, 127);
    EXPECT_LT(pixelAt(picture, 300, 370).r, 127);
}

TEST_F(UiDrawingTest, APictureKeepsItsAspectWhenAsked) {
    // A square picture in the 200 x 100 rectangle: 100 x 100 in the middle.
    auto square = std::make_shared<Image>();
    square->width = square->height = 4;
    square->rgba.assign(4 * 4 * 4, 255);
    image->setPicture(square);
    EXPECT_TRUE(image->hasPicture());
    EXPECT_NEAR(whiteShare(), 1, 0.01f);
    image->preserveAspect = true;
    EXPECT_NEAR(whiteShare(), 0.5f, 0.01f);
    const Image picture = frame();
    EXPECT_LT(pixelAt(picture, 180, 400).r, 127);
    EXPECT_GT(pixelAt(picture, 240, 400).r, 127);
}

TEST_F(UiDrawingTest, ASlicedPictureKeepsItsCornersAtAnySize) {
    // A rounded square of radius 16 over the 200 x 100 rectangle: stretched, its top-left corner
    // rounds 50 units across and 25 down; sliced at 16 it stays a quarter circle of 16.
    image->setSprite("shape:rounded");
    const auto filled = [&](Rect area) {
        return countPixels(frame(), area, [](const Rgba& p) { return p.r > 127; });
    };
    const Rect nearCorner{145, 443, 2, 2}, atCorner{140, 448, 2, 2};
    EXPECT_EQ(filled(nearCorner), 0);
    image->slice = 16;
    EXPECT_EQ(filled(nearCorner), 4);
    EXPECT_EQ(filled(atCorner), 0);
    // The edges and the middle are filled.
    const Image picture = frame();
    EXPECT_GT(pixelAt(picture, 240, 352).r, 127);
    EXPECT_GT(pixelAt(picture, 142, 400).r, 127);
    EXPECT_GT(pixelAt(picture, 240, 400).r, 127);
}

TEST_F(UiDrawingTest, AGroupFadesEverythingBelowIt) {
    const struct {
        float alpha;
        int red;
    } cases[] = {{1, 255}, {0.5f, 128}, {0, 0}, {-3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alpha);
        group->alpha = c.alpha;
        const Image picture = frame();
        EXPECT_NEAR(pixelAt(picture, 240, 400).r, c.red, 2);
    }
}

TEST_F(UiDrawingTest, TheCanvasObjectItselfCanShowAPictureAndFade) {
    UiImage& backdrop = canvas->addComponent<UiImage>();
    backdrop.color = {0, 0, 1, 1};
    canvas->addComponent<UiRect>();
    canvas->addComponent<UiGroup>().alpha = 0.5f;
    const Image picture = frame();
    EXPECT_NEAR(pixelAt(picture, 10, 10).b, 128, 2);    // the backdrop, half faded
    EXPECT_NEAR(pixelAt(picture, 240, 400).r, 128, 2);  // the panel over it, faded too
}

TEST_F(UiDrawingTest, AnimationCurvesFadeMoveAndScaleADialog) {
    AnimationClip open;
    open.name = "TriOpen";
    open.length = 1;
    PoseCurve fade;
    fade.property = PoseProperty::field;
    fade.componentType = "UiGroup";
    fade.field = "alpha";
    fade.keys = {{0, {0, 0, 0}}, {1, {1, 0, 0}}};
    PoseCurve slide;
    slide.property = PoseProperty::position;
    slide.keys = {{0, {0, -100, 0}}, {1, {0, 0, 0}}};
    PoseCurve grow;
    grow.property = PoseProperty::scale;
    grow.keys = {{0, {0.5f, 0.5f, 1}}, {1, {1, 1, 1}}};
    open.curves = {fade, slide, grow};
    PoseBinding binding(*panel, open);
    binding.apply(0.5f);
    const Image picture = frame();
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    // Half way: 150 x 75 around (240, 350), half faded.
    const Rect a = area();
    EXPECT_NEAR(a.width, 150, 0.01f);
    EXPECT_NEAR(a.y + a.height / 2, 350, 0.01f);
    EXPECT_NEAR(pixelAt(picture, 240, 350).r, 128, 2);
    EXPECT_EQ(pixelAt(picture, 240, 430).r, 0);
}

TEST_F(UiDrawingTest, AFontChangedAtRunTimeIsUsedAtOnce) {
    if (!std::filesystem::exists("/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"))
        GTEST_SKIP() << "the Noto fonts are not installed";
    Text& label = world.createObject("Label", panel).addComponent<Text>();
    label.gameObject().addComponent<UiRect>().sizeDelta = {200, 100};
    label.setText("Wide words");
    label.alignment = TextAlignment::middleLeft;
    frame();
    const float regular = label.lastLayout().boundsMax.x;
    label.setFont("NotoSans-Bold");
    frame();
    EXPECT_GT(label.lastLayout().boundsMax.x, regular);
    EXPECT_EQ(label.lastLayout().missingGlyphs, 0);
    // A font that is not there falls back to the standard faces.
    label.setFont("NoSuchFont-Regular");
    frame();
    EXPECT_FALSE(label.lastLayout().quads.empty());
    EXPECT_EQ(label.lastLayout().missingGlyphs, 0);
}

// A label over a bright background reads through its shadow: the same glyphs, dark, a few units
// down and to the right; a label without one draws nothing dark.
TEST_F(UiDrawingTest, AShadowDrawsTheGlyphsOnceMoreUnderTheText) {
    image->color = {0.8f, 0.8f, 0.8f, 1};
    Text& label = world.createObject("Label", panel).addComponent<Text>();
    label.gameObject().addComponent<UiRect>().sizeDelta = {200, 100};
    label.setText("III");
    label.size = 40;
    label.color = {1, 1, 1, 1};
    const auto dark = [](const Rgba& p) { return p.r < 100; };
    EXPECT_EQ(countPixels(frame(), area(), dark), 0);
    label.shadow = {0, 0, 0, 1};
    label.shadowOffset = {4, -4};
    const int shadowed = countPixels(frame(), area(), dark);
    EXPECT_GT(shadowed, 40);
    // Half as dark a shadow covers the same glyphs, only lighter.
    label.shadow = {0, 0, 0, 0.5f};
    EXPECT_EQ(countPixels(frame(), area(), dark), 0);
    EXPECT_GT(countPixels(frame(), area(), [](const Rgba& p) { return p.r < 160; }), shadowed / 2);
}

TEST_F(UiDrawingTest, ToastsQueueOverEveryCanvasAndRunInRealTime) {
    image->color = {0, 0, 0, 0};
    Toasts::show(world, "First", 0.5f);
    Toasts::show(world, "First", 0.5f);  // the same message at once shows once
    Toasts::show(world, "Second", 0.5f);
    Toasts::show(world, "", 2);  // nothing to show
    world.time().timeScale = 0;  // a paused game still sees its toasts go
    Image picture = frame();
    EXPECT_EQ(ui->toasts().current(), "First");
    // Near the bottom, in the middle: the dark box with white text, fading in.
    frames(12);
    picture = frame();
    EXPECT_GT(countPixels(picture, {30, 110, 420, 70}, [](const Rgba& p) { return p.r > 200; }),
              20);
    frames(24);
    EXPECT_EQ(ui->toasts().current(), "Second");
    frames(31);
    EXPECT_EQ(ui->toasts().current(), "");
}

}  // namespace
}  // namespace tl
