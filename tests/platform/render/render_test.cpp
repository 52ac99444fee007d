/*
 * Drives Renderer directly, with no world or components around it. The fixture tests open a frame
 * with begin(), submit boxes, quads or a shadow, and judge the result by pixels read back as four
 * bytes each, with row 0 at the top. That differs from the 2D quads and clip rectangles, whose y
 * grows upwards from the bottom edge. Several tests read the picture while the frame is still
 * open, and the next begin() clears it for another case. The last test needs no fixture, because
 * it builds a context of its own for each graphics API.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "render_fixture.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace tl {
namespace {

MATCHER_P3(IsColour, r, g, b, "") {
    *result_listener << "is (" << arg.r << ", " << arg.g << ", " << arg.b << ")";
    return std::abs(arg.r - r) <= 3 && std::abs(arg.g - g) <= 3 && std::abs(arg.b - b) <= 3;
}

TEST_F(RenderFixture, BoxInFrontOfTheCameraShowsItsLitColourOverTheClearColour) {
    begin();
    drawBox(5);
    renderer->endFrame();
    EXPECT_THAT(centre(), IsColour(191, 0, 0));  // (ambient 0.25 + sun 0.5) x red
    // The front face is 4.5 m away, where the view is about 5.2 m wide, so the box spans some 12
    // of the 64 pixels around the middle and leaves the corner clear.
    EXPECT_THAT(at(renderer->readPixels(), 1, 1), IsColour(0, 0, 255));
    EXPECT_EQ(renderer->cachedMeshCount(), 1u);
}

TEST_F(RenderFixture, UnlitEmissiveAndTranslucentMaterials) {
    Material unlit = red();
    unlit.lit = false;
    begin();
    drawBox(5, 1, unlit);
    // Without lighting the material colour arrives unscaled, hence 255 and not the 191 of a lit
    // box.
    EXPECT_THAT(centre(), IsColour(255, 0, 0));

    Material glowing = red();
    glowing.emission = {0, 0.5f, 0, 1};
    begin();
    drawBox(5, 1, glowing);
    // Emission is added after lighting: red stays at 0.75 x 255 = 191 and green gains 0.5 x 255 =
    // 128.
    EXPECT_THAT(centre(), IsColour(191, 128, 0));

    // Starts from the unlit red so that the blend is easy to work out: half of red 255 over half
    // of the blue clear colour gives 128 in each.
    Material halfSeen = unlit;
    halfSeen.color.a = 0.5f;
    begin();
    drawBox(5, 1, halfSeen);
    EXPECT_THAT(centre(), IsColour(128, 0, 128));
}

TEST_F(RenderFixture, FogTintsByDistanceTowardsTheFogColour) {
    Fog fog;
    fog.enabled = true;
    fog.color = {0, 1, 0, 1};
    fog.start = 10;
    fog.end = 30;
    struct Case {
        float faceDepth;
        Pixel expected;
    };
    // One face before the fog starts, one halfway and one past its end. At 20 the share is (20 -
    // 10) / (30 - 10) = 0.5, so red falls from 191 to 96 and green rises to 128.
    for (const Case& c :
         {Case{5, {191, 0, 0, 255}}, Case{20, {96, 128, 0, 255}}, Case{40, {0, 255, 0, 255}}}) {
        begin();
        renderer->setFog(fog);
        // The box grows with its distance so that it covers the same part of the picture in each
        // case. Its centre is pushed back by half a side to put the front face exactly at
        // faceDepth: for 20 the side is 4 and the centre is at 22.
        const float side = c.faceDepth * 0.2f;
        drawBox(c.faceDepth + side / 2, side);
        EXPECT_THAT(centre(), IsColour(c.expected.r, c.expected.g, c.expected.b))
            << "face at " << c.faceDepth;
    }
}

// Mean column of the box's red pixels, or -1 when none is seen.
float redColumn(const Image& image) {
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Only the red channel is tested. A lit red face gives 191 and the blue background 0,
            // so 100 separates them clearly.
            if (image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4] > 100) {
                sum += x;
                ++count;
            }
        }
    }
    return count == 0 ? -1 : static_cast<float>(sum / count);
}

TEST_F(RenderFixture, BendingShiftsFarObjectsOnlyPastTheBias) {
    struct Case {
        const char* name;
        WorldBend bend;
        bool materialBends;
        bool shifted;
    };
    // The second value of the bend curves sideways and the fourth is the distance at which that
    // curve begins. A bias of 100 lies beyond the face at 38, so nothing may move.
    const Case cases[] = {
        {"off", {false, 0.008f, 0, 0, 0}, true, false},
        {"on", {true, 0.008f, 0, 0, 0}, true, true},
        {"bias beyond the object", {true, 0.008f, 0, 100, 0}, true, false},
        {"material that stays straight", {true, 0.008f, 0, 0, 0}, false, false},
    };
    for (const Case& c : cases) {
        Material m = red();
        m.bends = c.materialBends;
        begin();
        renderer->setBend(c.bend);
        drawBox(40, 4, m);
        const float column = redColumn(renderer->readPixels());
        // Stops on -1, which would otherwise be compared as if it were a real column.
        ASSERT_GE(column, 0) << c.name;
        // 0.004 x 38^2 = 5.8 m at 38 m is about 13 pixels of 64 to the right
        if (c.shifted) {
            EXPECT_GT(column, kSize / 2 + 12) << c.name;
        } else {
            // Columns run from 0 to 63, so the mean of a centred box is 31.5 and not 32.
            EXPECT_NEAR(column, kSize / 2 - 0.5f, 1.0f) << c.name;
        }
    }
    // The same strength on the vertical curve alone, to show that the two axes are independent.
    begin();
    renderer->setBend({true, 0, 0.008f, 0, 0});
    drawBox(40, 4);
    const Image up = renderer->readPixels();
    // A 4 m face at 38 m is about 6 pixels tall, so a probe 17 rows above the middle only hits it
    // if the box has really risen that far. The middle itself must then show background.
    EXPECT_THAT(at(up, kSize / 2, kSize / 2 - 17), IsColour(191, 0, 0));  // rows from the top
    EXPECT_THAT(at(up, kSize / 2, kSize / 2), IsColour(0, 0, 255));
}

TEST_F(RenderFixture, RenderTargetReadBackMatchesTheSameFrameOnScreenTheRightWayUp) {
    // The target has the size of the screen so that the two pictures can be compared byte for
    // byte.
    const RenderTargetHandle target = renderer->createRenderTarget(kSize, kSize);
    ASSERT_TRUE(target);
    EXPECT_TRUE(renderer->renderTargetTexture(target));
    // Quad coordinates start at the bottom left, so y from 48 to 64 is the top quarter of the
    // frame and ends up in rows 0 to 15 of the image.
    const Quad2D topBand =
        Quad2D::rectangle({0, kSize * 0.75f, kSize, kSize * 0.25f}, {0, 0, 1, 1}, {1, 1, 1, 1});
    // An empty handle means the screen. Calling readPixels without a handle after endFrame gives
    // the frame just drawn, whichever of the two it went to.
    const auto draw = [&](RenderTargetHandle where) {
        begin(where);
        drawBox(6, 1, red(), -1);
        renderer->drawQuads2D({&topBand, 1}, QuadTexture::none, {});
        renderer->endFrame();
        return renderer->readPixels();
    };
    const Image screen = draw({});
    const Image offscreen = draw(target);
    EXPECT_EQ(screen.rgba, offscreen.rgba);
    EXPECT_EQ(renderer->readPixels(target).rgba, offscreen.rgba);
    EXPECT_THAT(at(offscreen, 5, 2), IsColour(255, 255, 255));  // the band is at the top
    EXPECT_THAT(at(offscreen, 5, kSize - 2), IsColour(0, 0, 255));
    EXPECT_LT(redColumn(offscreen), kSize / 2);  // the box is left of centre

    renderer->destroyRenderTarget(target);
    // A handle whose target is gone yields an empty image, so callers have to check before
    // indexing into it.
    EXPECT_TRUE(renderer->readPixels(target).rgba.empty());
}

TEST_F(RenderFixture, ScreenshotIsAPngOfTheFrame) {
    begin();
    drawBox(5);
    renderer->endFrame();
    const auto path = std::filesystem::temp_directory_path() / "tramloop_render_test.png";
    ASSERT_TRUE(renderer->saveScreenshot(path.string()));
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes the decoder return RGBA whatever the file holds, which lines it
    // up with the frame's bytes. PNG is lossless, so the comparison can be exact.
    stbi_uc* decoded = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(decoded, nullptr);
    const Image frame = renderer->readPixels();
    EXPECT_EQ(w, kSize);
    EXPECT_EQ(h, kSize);
    EXPECT_TRUE(std::equal(frame.rgba.begin(), frame.rgba.end(), decoded));
    stbi_image_free(decoded);
    std::filesystem::remove(path);

    EXPECT_FALSE(renderer->saveScreenshot("/nonexistent-dir/shot.png"));
}

TEST_F(RenderFixture, QuadsWithAnAlphaAtlasAndAClipRectangle) {
    // One byte per texel, holding alpha only; the visible colour comes from the quad.
    const std::uint8_t atlas[] = {255, 0};  // left texel opaque, right one empty
    const TextureHandle glyphs = renderer->createAlphaTexture(2, 1, atlas);
    ASSERT_TRUE(glyphs);
    // Only the left half of a glyph texel is sampled, and the clip keeps the bottom half.
    const Quad2D quad = Quad2D::rectangle({0, 0, kSize, kSize}, {0, 0, 0.5f, 1}, {0, 1, 0, 1});
    const Rect clip{0, 0, kSize, kSize / 2};
    begin();
    renderer->drawQuads2D({&quad, 1}, QuadTexture::alpha, glyphs, &clip);
    const Image image = renderer->readPixels();
    EXPECT_THAT(at(image, 10, kSize - 4), IsColour(0, 255, 0));
    EXPECT_THAT(at(image, 10, 4), IsColour(0, 0, 255));

    // A clip reaching far beyond the frame clips nothing away.
    const Rect beyond{-1e20f, -1e20f, 2e20f, 2e20f};
    begin();
    renderer->drawQuads2D({&quad, 1}, QuadTexture::alpha, glyphs, &beyond);
    const Image unclipped = renderer->readPixels();
    EXPECT_THAT(at(unclipped, 10, kSize - 4), IsColour(0, 255, 0));
    // Row 4 was cut away by the first clip and must now show the quad. The bounds of 1e20 are far
    // outside the range of int.
    EXPECT_THAT(at(unclipped, 10, 4), IsColour(0, 255, 0));

    // Updating the atlas in place (a new glyph) changes what the same quad shows.
    const std::uint8_t cleared[] = {0};
    EXPECT_TRUE(renderer->updateTexture(glyphs, 0, 0, 1, 1, cleared));
    // Starting at 1 with a width of 2 would end at 3 in an atlas 2 texels wide.
    EXPECT_FALSE(renderer->updateTexture(glyphs, 1, 0, 2, 1, cleared));  // outside
    // INT_MAX + 1 overflows, so a bounds test that simply adds position and size could wrap round
    // and accept this.
    EXPECT_FALSE(renderer->updateTexture(glyphs, INT_MAX, 0, 1, 1, cleared));
    EXPECT_FALSE(renderer->updateTexture(glyphs, 0, INT_MAX, 1, 1, cleared));
    begin();
    renderer->drawQuads2D({&quad, 1}, QuadTexture::alpha, glyphs, &clip);
    EXPECT_THAT(at(renderer->readPixels(), 10, kSize - 4), IsColour(0, 0, 255));
    EXPECT_FALSE(renderer->createTexture(2, 2, atlas));  // too few bytes
}

TEST_F(RenderFixture, BlobShadowDarkensTheGroundUnderneathOnly) {
    Material ground;
    ground.color = {1, 1, 1, 1};
    // Unlit white stays at 255, so any darker pixel is the work of the shadow.
    ground.lit = false;
    MeshDescription plane;
    plane.parts.emplace_back().shape = MeshShape::plane;
    plane.parts.back().size = {40, 0, 40};
    begin();
    // Replaces the camera set by begin() with one that looks straight at the shadow's position,
    // which puts the disc in the middle of the picture.
    renderer->setCamera(Mat4::lookAt({0, 4, 0}, {0, 0, -4}, {0, 1, 0}),
                        Mat4::perspective(60, 1, 0.1f, 100));
    renderer->drawMesh(renderer->mesh(plane), ground, Mat4{});
    const Vec3 under{0, 0, -4};
    renderer->drawShadow(under, 1, 0.8f);
    const Image image = renderer->readPixels();
    // White under a full opacity of 0.8 would be 0.2 x 255 = 51; the limit of 80 leaves some room.
    EXPECT_LT(centre().r, 80);                                      // the middle of the disc
    EXPECT_THAT(at(image, 2, kSize / 2), IsColour(255, 255, 255));  // off to the side
}

TEST(ShaderSources, CompileForDesktopAndEmbeddedContexts) {
    unsetenv("DISPLAY");
    for (const GraphicsApi api : {GraphicsApi::openGL33, GraphicsApi::openGLES30}) {
        ContextSettings settings;
        settings.kind = ContextKind::offscreen;
        settings.api = api;
        settings.width = 16;
        settings.height = 16;
        ContextResult made = createGraphicsContext(settings);
        ASSERT_TRUE(made.context) << made.error;
        // Declared after the context, so it is destroyed first and the renderer never outlives the
        // context it was created on.
        RendererResult r = Renderer::create(*made.context);
        EXPECT_TRUE(r.renderer) << r.error;
    }
}

}  // namespace
}  // namespace tl
