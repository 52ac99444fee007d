// The UI sample scene, drawn offscreen: every language label shows, Arabic runs right to left,
// the fill shows its share, and scripted touches reach the button but not the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/render/image_file.h"
#include "platform/scene/object.h"
#include "platform/ui/support/ui_world.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace tl {
namespace {

// Loads the scene afresh for each test, runs frames, and then checks what those frames left
// behind: pixels inside an element's screen rectangle, a text's last layout, or the state of the
// input. Objects are found by their path in the scene, so renaming one there breaks the tests that
// use it. Tests that look at drawing open the renderer before their first frame; the two script
// tests do not open one. Layouts and bounds are read only after a frame has run.
class UiSampleTest : public UiWorld {
  protected:
    void SetUp() override {
        UiWorld::SetUp();
        // The skip returns from here before the scene loads, and the test body does not run.
        if (!std::filesystem::exists("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"))
            GTEST_SKIP() << "the Noto fonts (fonts-noto-core, fonts-noto-cjk) are not installed";
        world.loadScene("scenes/ui_sample.json");
    }

    Rect bounds(const std::string& path) { return component<UiRect>(path).screenBounds(); }
};

// All three channels must be high, so white text counts while a saturated yellow or red does not.
bool bright(const Rgba& p) {
    return p.r > 160 && p.g > 160 && p.b > 160;
}

TEST_F(UiSampleTest, EveryLanguageLabelHoldsDrawnText) {
    ASSERT_TRUE(openRenderer());
    frame();
    const Image picture = frame();
    std::string error;
    const std::string shot = ::testing::TempDir() + "ui_sample.png";
    // A failed write is reported but does not stop the pixel checks below.
    EXPECT_TRUE(writePng(shot, picture, error)) << error;
    for (int i = 1; i <= 11; ++i) {
        // Numbers are padded to two digits: 7 gives Language07, 11 gives Language11.
        const std::string path =
            "UiSample/Languages/Language" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        SCOPED_TRACE(path + ": " + component<Text>(path).text());
        const Rect area = bounds(path);
        EXPECT_GT(countPixels(picture, area, bright), 40);
        EXPECT_EQ(component<Text>(path).lastLayout().missingGlyphs, 0);
        // Nothing of a label spills into the gap to the next one.
        EXPECT_EQ(countPixels(picture, {area.x, area.y - 3, area.width, 3}, bright), 0);
    }
    // The mark-up line shows its tagged words in their own colours.
    const Rect line = bounds("UiSample/MarkupLine");
    // The two colour tests cannot count the same pixel: this one needs green above 170, the next
    // one green below 130. White text fails both through its blue.
    EXPECT_GT(countPixels(picture, line,
                          [](const Rgba& p) { return p.r > 200 && p.g > 170 && p.b < 90; }),
              20);
    EXPECT_GT(countPixels(picture, line,
                          [](const Rgba& p) { return p.r > 200 && p.g < 130 && p.b < 130; }),
              20);
}

TEST_F(UiSampleTest, ArabicGlyphsRunRightToLeft) {
    ASSERT_TRUE(openRenderer());
    frame();
    const Text& arabic = component<Text>("UiSample/Languages/Language07");
    ASSERT_EQ(arabic.text(), "عربى");
    std::vector<GlyphQuad> quads = arabic.lastLayout().quads;
    ASSERT_GE(quads.size(), 4u);
    // Sorting by source index puts the glyphs in reading order, whatever order the layout emitted
    // them in.
    std::sort(quads.begin(), quads.end(),
              [](const GlyphQuad& a, const GlyphQuad& b) { return a.sourceIndex < b.sourceIndex; });
    for (size_t i = 1; i < quads.size(); ++i) {
        // Quads that share a source index have no reading order between them.
        if (quads[i].sourceIndex == quads[i - 1].sourceIndex)
            continue;
        // The sum of both edges is twice the centre, so neighbours may overlap: after a glyph at
        // 10..20 (sum 30), the next one's sum must be below 30.
        EXPECT_LT(quads[i].min.x + quads[i].max.x, quads[i - 1].min.x + quads[i - 1].max.x)
            << "character " << quads[i].sourceIndex << " is not left of the one before";
    }
}

TEST_F(UiSampleTest, FillAtPointThreeCoversThatShareOfTheImage) {
    ASSERT_TRUE(openRenderer());
    frame();
    const Image picture = frame();
    const Rect area = bounds("UiSample/FillFrame/Fill");
    const int filled = countPixels(picture, area, [](const Rgba& p) {
        return std::abs(p.r - 0x36) < 8 && std::abs(p.g - 0xC2) < 8 && std::abs(p.b - 0x6B) < 8;
    });
    // Dividing a pixel count by the area works because one unit is one pixel at the 480 x 800
    // reference size.
    const float share = static_cast<float>(filled) / (area.width * area.height);
    EXPECT_NEAR(share, 0.3f, 0.02f);
    // It fills from the left.
    EXPECT_EQ(
        countPixels(picture, {area.x + area.width * 0.5f, area.y, area.width * 0.5f, area.height},
                    [](const Rgba& p) { return p.g > 150 && p.r < 100; }),
        0);
}

TEST_F(UiSampleTest, ScriptedTapOnTheButtonCallsItsOperationAndNotTheGame) {
    // The button sits at (240, 80) in reference pixels; the labels take no touches.
    script("3 tap 240 80\n6 tap 400 600\n9 click UiSample/PressButton\n");
    int gamePresses = 0;
    bool pressedBeforeClick = false;
    for (int i = 0; i < 12; ++i) {
        frame();
        gamePresses += input->pointerPressed() ? 1 : 0;
        // Sampled after the tap of frame 3 and before the click of frame 9, so only the tap can
        // have changed the text.
        if (i == 4)
            pressedBeforeClick = component<Text>("UiSample/Status").text() == "Button pressed";
        if (i == 3) {
            EXPECT_FALSE(input->uiPointerEvents().empty());
        }
    }
    EXPECT_TRUE(pressedBeforeClick);
    EXPECT_EQ(gamePresses, 1) << "only the tap off the UI reaches the game";
    // The click also has to find its button, since a path it cannot click is recorded as a fault.
    EXPECT_TRUE(input->scriptFaults().empty());
}

TEST_F(UiSampleTest, ClickOnAHiddenPathIsAScriptFault) {
    object("UiSample/PressButton").setActive(false);
    script("2 click UiSample/PressButton\n");
    frames(4);
    // Stops the test here if the list is empty, as the next line reads its first entry.
    ASSERT_EQ(input->scriptFaults().size(), 1u);
    // The fault names the line of the script, which is 1, not the frame, which is 2.
    EXPECT_NE(input->scriptFaults()[0].find("line 1"), std::string::npos);
    EXPECT_EQ(component<Text>("UiSample/Status").text(), "Not pressed yet");
}

TEST_F(UiSampleTest, TheUiDrawsOverAThreeDimensionalScene) {
    ASSERT_TRUE(openRenderer());
    frame();
    world.step(1.0f / 60);
    // This frame is put together by hand so that the overlay comes last, with the perspective
    // camera, fog and bend still set from the scene. The label must stay bright in spite of them.
    renderer->beginFrame(kClear);
    renderer->setCamera(Mat4{}, Mat4::perspective(60, 0.6f, 0.1f, 500));
    renderer->setFog({true, {0.9f, 0.8f, 0.7f, 1}, 5, 50});
    renderer->setBend({true, 0.001f, -0.002f, 5, 5});
    MeshDescription box;
    box.parts.push_back(MeshPart{});
    Material red;
    red.color = {1, 0, 0, 1};
    const MeshInstance instances[] = {
        {Mat4::trs({0, 0, -3}, Quat::identity(), {1, 1, 1}), {1, 1, 1, 1}},
        {Mat4::trs({1, 0, -4}, Quat::identity(), {1, 1, 1}), {1, 1, 1, 1}}};
    renderer->drawMeshInstances(renderer->mesh(box), red, instances);
    renderer->drawShadow({0, -1, -3}, 0.5f, 0.5f);
    const ParticleSprite spark{{0, 0, -2}, 0.2f, {1, 1, 0, 1}};
    renderer->drawParticles(std::span<const ParticleSprite>(&spark, 1));
    ui->drawOverlay(*renderer, {480, 800});
    renderer->endFrame();
    const Image picture = renderer->readPixels();
    const Rect english = bounds("UiSample/Languages/Language01");
    EXPECT_GT(countPixels(picture, english, bright), 40);
}

}  // namespace
}  // namespace tl
