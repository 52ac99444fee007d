// The render system drawing scenes built from content: where models appear, batching, world
// bending, fog, the main camera, blob shadows, overlays, particles and content faults.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/content/content_error.h"
#include "platform/render/bend_settings.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/renderer.h"
#include "support/scene_fixture.h"

namespace tl::test {
namespace {

// Returns the JSON text of one object with a MeshRenderer. The text in `more` is spliced in
// straight after the colour, inside the component, so it has to begin with a comma, as in `,
// "material": {...}`.
std::string cube(const std::string& name, Vec3 at, const std::string& color,
                 const std::string& more = "") {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(at.x) + "," +
           std::to_string(at.y) + "," + std::to_string(at.z) +
           R"(], "components": [{"type": "MeshRenderer", "model": "models/cube.json", "color": ")" +
           color + "\"" + more + "}]}";
}

// The counterpart of the fixture's reddish(). A minimum of 120 still accepts a shaded face, while
// the limit of 60 on the other channels rejects white, the blue background and blends.
bool greenish(Rgba p) {
    return p.g > 120 && p.r < 60 && p.b < 60;
}
// Narrower than the model colours, because the clear colour is neither lit nor shaded.
bool clearBlue(Rgba p) {
    return p.b > 200 && p.r < 20 && p.g < 20;
}

TEST_F(SceneRenderTest, ModelsShowWhereTheirObjectsStand) {
    // +x is to the right of a camera looking along +z, and +y is up
    loadLitScene(cube("Red", {-1.5f, 0, 6}, "#ff0000") + "," +
                 cube("Green", {1.5f, 1.5f, 6}, "#00ff00"));
    const Image shown = frame();
    const auto red = centroid(shown, reddish);
    const auto green = centroid(shown, greenish);
    // Both must have been found before they are dereferenced below; an empty optional would make
    // that undefined.
    ASSERT_TRUE(red && green);
    EXPECT_LT(red->x, kSize / 2.0f);
    EXPECT_GT(green->x, kSize / 2.0f);
    EXPECT_LT(green->y, red->y);  // rows count from the top
    // The bottom row lies below both cubes, so the camera's own clear colour has to show there.
    EXPECT_TRUE(clearBlue(at(shown, kSize / 2, kSize - 2)));
}

TEST_F(SceneRenderTest, ModelsHideWithTheirComponentOrObject) {
    loadLitScene(cube("Red", {-1.5f, 0, 6}, "#ff0000") + "," +
                 cube("Green", {1.5f, 1.5f, 6}, "#00ff00"));
    // Two separate ways to hide a model: switching off just the component, and deactivating the
    // whole object.
    world.find("Red")->getComponent<MeshRenderer>()->setEnabled(false);
    world.find("Green")->setActive(false);
    const Image hidden = frame();
    EXPECT_FALSE(centroid(hidden, reddish));
    EXPECT_FALSE(centroid(hidden, greenish));
    world.find("Green")->setActive(true);
    // Only the green object is brought back; the red component remains disabled.
    EXPECT_TRUE(centroid(frame(), greenish));
}

TEST_F(SceneRenderTest, TheMaterialRotationTurnsTheModelAboutItsVerticalAxis) {
    // a block standing to the right of its object's centre
    write("models/offset.json", R"({"shape": "box", "position": [1.5, 0, 0], "color": "#ff0000"})");
    // The object stands straight ahead and its model sits 1.5 to the right of it, so a turn about
    // the object's centre swings the block to the other side. Being unlit, it keeps the same red
    // whichever face is seen.
    loadLitScene(R"({"name": "Sky", "position": [0, 0, 6], "components": [
                      {"type": "MeshRenderer", "model": "models/offset.json",
                       "material": {"lit": false, "floats": {"_Rotation": 0}}}]})");
    const auto unturned = centroid(frame(), reddish);
    // Sets at run time the same property the scene gave under "floats". The value is in degrees:
    // 180 takes the offset from 1.5 to -1.5.
    world.find("Sky")->getComponent<MeshRenderer>()->material.setProperty("_Rotation", 180);
    const auto turned = centroid(frame(), reddish);
    ASSERT_TRUE(unturned && turned);
    EXPECT_GT(unturned->x, kSize / 2.0f);
    EXPECT_LT(turned->x, kSize / 2.0f);
}

TEST_F(SceneRenderTest, EqualModelsWithEqualLooksShareOneDrawWhateverTheirTint) {
    std::string rows;
    // Five columns by four rows with alternating tints. Cube 7, for example, has column 2 and row
    // 1, so it stands at x = 0, y = -1 and is red.
    for (int i = 0; i < 20; ++i) {
        rows += (i ? "," : "") +
                cube("Cube" + std::to_string(i),
                     {static_cast<float>(i % 5) - 2, static_cast<float>(i / 5) - 2, 12},
                     i % 2 ? "#ff0000" : "#00ff00");
    }
    loadLitScene(rows);
    frame();
    // Twenty cubes in two colours still make one draw, so the tint must not split a batch.
    EXPECT_EQ(render->lastDrawCalls(), 1);

    // Emission belongs to the look and not to the tint, so this cube leaves the batch: one draw
    // for the other nineteen and one for itself.
    world.find("Cube3")->getComponent<MeshRenderer>()->material.emission = {0.5f, 0, 0, 1};
    frame();
    EXPECT_EQ(render->lastDrawCalls(), 2);
}

TEST_F(SceneRenderTest, SeeThroughModelsBlendOverWhatLiesBehind) {
    // The green comes from the component's colour and the transparency from the material's alpha
    // of 0.5, so this also covers the two being combined.
    loadLitScene(cube("Behind", {0, 0, 8}, "#ff0000") + "," +
                 cube("Glass", {0, 0, 4}, "#00ff00",
                      R"(, "material": {"color": [1, 1, 1, 0.5], "lit": false})"));
    const Rgba mixed = at(frame(), kSize / 2, kSize / 2);
    // Both colours must come through. An opaque front cube would leave no red, and a missing one
    // no green. About half of each is expected, so 60 is a loose limit.
    EXPECT_GT(mixed.r, 60);
    EXPECT_GT(mixed.g, 60);
}

TEST_F(SceneRenderTest, BendingMovesFarModelsAndLeavesNearOnesStraight) {
    // The near cube is closer than both biases of 10 and may not move, while the far one is 30
    // past them. The near cube is lowered by half its height so that its top edge is at eye level
    // and the upper half of the far cube stays visible behind it.
    loadLitScene(cube("Near", {0, -0.5f, 4}, "#ff0000", R"(, "material": {"lit": false})") + "," +
                 cube("Far", {0, 0, 40}, "#00ff00", R"(, "material": {"lit": false})") + "," +
                 R"({"name": "Bend", "active": false, "components": [{"type": "BendSettings",
                     "verticalBend": 0.004, "horizontalBend": -0.004, "verticalBias": 10,
                     "horizontalBias": 10}]})");
    const Image straight = frame();
    // The bend starts inactive, so one scene gives both pictures and the settings object is the
    // only difference between them.
    world.find("Bend")->setActive(true);
    const Image bent = frame();

    const auto nearBefore = centroid(straight, reddish), nearAfter = centroid(bent, reddish);
    const auto farBefore = centroid(straight, greenish), farAfter = centroid(bent, greenish);
    ASSERT_TRUE(nearBefore && nearAfter && farBefore && farAfter);
    // Half a pixel allows for rounding at the edges but not for an actual shift.
    EXPECT_NEAR(nearAfter->x, nearBefore->x, 0.5f);
    EXPECT_NEAR(nearAfter->y, nearBefore->y, 0.5f);
    EXPECT_LT(farAfter->y, farBefore->y - 5);  // bent up (rows from the top)
    // The sign picks the direction: a positive vertical bend lifts far models and a negative
    // horizontal one moves them left.
    EXPECT_LT(farAfter->x, farBefore->x - 5);  // and to the left
}

TEST_F(SceneRenderTest, FogTintsFarModelsTowardsTheCameraFogColour) {
    // The fog fields go in as extra fields of the camera. The near cube is closer than the start
    // at 10 and stays red; the far one is past the end at 20 and turns fully white. The far object
    // is written out because cube() has no scale, and it is enlarged to 6 so that it still covers
    // enough pixels at 40.
    loadLitScene(cube("Near", {-1, 0, 4}, "#ff0000", R"(, "material": {"lit": false})") + "," +
                     R"({"name": "Far", "position": [3, 0, 40], "scale": [6, 6, 6],
                         "components": [{"type": "MeshRenderer", "model": "models/cube.json",
                                         "color": "#ff0000", "material": {"lit": false}}]})",
                 R"(, "fogEnabled": true, "fogColor": [1, 1, 1], "fogStart": 10, "fogEnd": 20)");
    const Image shown = frame();
    const auto near = centroid(shown, reddish);
    // White needs a high red value, so the blue background cannot match by mistake.
    const auto fogged = centroid(shown, [](Rgba p) { return p.r > 240 && p.g > 240 && p.b > 240; });
    ASSERT_TRUE(near && fogged);
    EXPECT_LT(near->x, kSize / 2.0f);
    EXPECT_GT(fogged->x, kSize / 2.0f);

    // Changing the component is enough; the next frame follows it. Without fog the far model is
    // plain red, so no white remains.
    world.find("Camera")->getComponent<Camera>()->fogEnabled = false;
    EXPECT_FALSE(centroid(frame(), [](Rgba p) { return p.r > 240 && p.g > 240 && p.b > 240; }));
}

TEST_F(SceneRenderTest, TheMainCameraIsTheActiveOneWithTheHighestDepth) {
    // Uses loadScene because loadLitScene would add a camera of its own. There are no models, so
    // the clear colour alone tells which camera drew the frame.
    loadScene(R"([
      {"name": "Low", "components": [{"type": "Camera", "depth": 0, "clearColor": [1, 0, 0]}]},
      {"name": "High", "components": [{"type": "Camera", "depth": 5, "clearColor": [0, 1, 0]}]}])");
    EXPECT_TRUE(greenish(at(frame(), 0, 0)));
    // With the highest camera inactive, the choice falls to the next one down.
    world.find("High")->setActive(false);
    EXPECT_TRUE(reddish(at(frame(), 0, 0)));
    EXPECT_EQ(render->mainCamera(), world.find("Low")->getComponent<Camera>());
}

TEST_F(SceneRenderTest, ABlobShadowDarkensTheGroundUnderItsObjectWhileItJumps) {
    // A plane takes two sizes, where a box drawn from content has a white default model in the
    // fixture.
    write("models/ground.json", R"({"shape": "plane", "size": [40, 40], "color": "#ffffff"})");
    // looking down at the ground from above
    loadScene(R"([
      {"name": "Camera", "position": [0, 10, 0], "rotation": [90, 0, 0],
       "components": [{"type": "Camera", "clearColor": [0, 0, 1]}]},
      {"name": "Ground", "components": [{"type": "MeshRenderer", "model": "models/ground.json",
                                         "material": {"lit": false}}]},
      {"name": "Runner", "position": [0, 3, 0],
       "components": [{"type": "BlobShadow", "size": 3, "opacity": 0.8}]}])");
    // The object has no model of its own, so the middle of the picture shows only the ground and
    // the shadow cast from 3 above it.
    const Rgba under = at(frame(), kSize / 2, kSize / 2);
    // Reads the picture already drawn; calling frame() again would advance the world by another
    // step.
    const Rgba aside = at(render->lastFrame(), 4, 4);
    EXPECT_GT(aside.r, 240);
    // At opacity 0.8 white can fall to 0.2 x 255 = 51, well below this limit.
    EXPECT_LT(under.r, 120);
}

// Fills the whole screen with one opaque colour, so a single pixel anywhere tells which overlay
// was drawn last.
class FullScreenQuad : public RenderOverlay {
  public:
    FullScreenQuad(Color color, int order) : color_(color), order_(order) {}
    void drawOverlay(Renderer& renderer, Vec2 screen) override {
        const Quad2D quad = Quad2D::rectangle({0, 0, screen.x, screen.y}, {0, 0, 1, 1}, color_);
        renderer.drawQuads2D(std::span(&quad, 1), QuadTexture::none, {});
    }
    int overlayOrder() const override { return order_; }

  private:
    Color color_;
    int order_;
};

TEST_F(SceneRenderTest, OverlaysDrawOverTheSceneInAscendingOrder) {
    loadLitScene(cube("Red", {0, 0, 4}, "#ff0000"));
    // The one with the higher order is added first, so adding order alone cannot produce the
    // expected result. Both are locals that the render system refers to and outlives, so each has
    // to be removed before the test returns.
    FullScreenQuad top({0, 1, 0, 1}, 10), bottom({1, 0, 0, 1}, 1);
    render->addOverlay(top);
    render->addOverlay(bottom);
    EXPECT_TRUE(greenish(at(frame(), 1, 1)));
    render->removeOverlay(top);
    EXPECT_TRUE(reddish(at(frame(), 1, 1)));
    render->removeOverlay(bottom);
    // With no overlays left, the corner beside the cube shows the background again.
    EXPECT_TRUE(clearBlue(at(frame(), 1, 1)));
}

TEST_F(SceneRenderTest, AScreenshotOfTheNextFrameIsAPngOfIt) {
    loadLitScene(cube("Red", {0, 0, 4}, "#ff0000"));
    const std::filesystem::path file = dir / "shot.png";
    // Only places the request; the step inside frame() is what produces the file.
    render->saveScreenshotOfNextFrame(file.string());
    frame();
    ASSERT_TRUE(std::filesystem::exists(file));
    // A PNG signature with an empty header and end chunk takes 45 bytes, so this rules out a file
    // without picture data.
    EXPECT_GT(std::filesystem::file_size(file), 100u);
}

TEST_F(SceneRenderTest, ContentFaultsNameTheFileAndTheField) {
    write("models/broken.json", R"({"shape": "teapot"})");
    // Each case pairs one component with the text its error must contain: the file's path when the
    // file is at fault, or the field's name when a value or key is.
    const struct {
        std::string component;
        std::string expected;
    } cases[] = {
        {R"({"type": "MeshRenderer", "model": "models/missing.json"})", "models/missing.json"},
        {R"({"type": "MeshRenderer", "model": 3})", "model"},
        {R"({"type": "MeshRenderer", "model": "models/broken.json"})", "models/broken.json"},
        {R"({"type": "MeshRenderer", "material": {"shine": 1}})", "shine"},
        {R"({"type": "MeshRenderer", "material": {"floats": {"_Rotation": "x"}}})", "_Rotation"},
        {R"({"type": "Camera", "fieldOfView": "wide"})", "fieldOfView"},
        {R"({"type": "MeshRenderer", "material": {"texture": "pictures/none.png"}})",
         "pictures/none.png"},
        {R"({"type": "MeshRenderer", "material": {"texture": "../secret.png"}})", "texture"},
        {R"({"type": "ParticleEmitter", "colorOverLife": [{"time": 0, "colour": [1, 1, 1]}]})",
         "colour"},
    };
    for (const auto& c : cases) {
        // Adds the component's JSON to any failure below, as the loop reuses the same lines for
        // every case.
        SCOPED_TRACE(c.component);
        try {
            loadScene(R"([{"name": "Thing", "components": [)" + c.component + "]}]");
            // Reached only when the scene loads without complaint. An exception of another type is
            // not caught here and fails the test through the framework.
            ADD_FAILURE() << "no content error";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST_F(SceneRenderTest, AMaterialPictureIsDrawnAndAnUnreadableOneLeavesThePlainColour) {
    // a 2x2 green PNG, and a file that only claims to be one
    const unsigned char png[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
        0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xfd,
        0xd4, 0x9a, 0x73, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60,
        0xf8, 0xcf, 0x00, 0x42, 0x0c, 0x50, 0x0a, 0x00, 0x1d, 0xf0, 0x03, 0xfd, 0xa8, 0x5b, 0x9e,
        0xa1, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    std::filesystem::create_directories(dir / "pictures");
    std::ofstream(dir / "pictures/green.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png), sizeof(png));
    // Present but undecodable, which is tolerated, unlike the missing picture in the fault table
    // above, which is a content error.
    write("pictures/broken.png", "not a picture");
    // The white tint lets the picture's own green through unchanged. The red tint is what must
    // remain when the picture cannot be read.
    loadLitScene(cube("Pictured", {-1, 0, 4}, "#ffffff",
                      R"(, "material": {"texture": "pictures/green.png", "lit": false})") +
                 "," +
                 cube("Plain", {1, 0, 4}, "#ff0000",
                      R"(, "material": {"texture": "pictures/broken.png", "lit": false})"));
    const Image shown = frame();
    EXPECT_TRUE(greenish(at(shown, kSize / 4, kSize / 2)));
    EXPECT_TRUE(reddish(at(shown, kSize * 3 / 4, kSize / 2)));
}

// Does not use the fixture, whose SetUp insists on a system that draws.
TEST(RenderWithoutAPicture, ScenesStillLoadTheirModelsAndRunButNothingIsDrawnOrSaved) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("tramloop-render-none-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "models");
    std::ofstream(dir / "models" / "cube.json") << R"({"shape": "box"})";
    std::ofstream(dir / "scene.json") << R"({"objects": [{"name": "Cube", "components": [
        {"type": "MeshRenderer", "model": "models/cube.json"}, {"type": "Camera"},
        {"type": "ParticleEmitter", "playOnStart": true}]}]})";
    {
        // The inner block ends the world's life before its content folder is removed.
        World world;
        world.setContentDirectory(dir);
        registerRenderComponents();
        RenderSystem& render =
            world.addSystem<RenderSystem>(RenderSystemOptions{.output = RenderOutput::none});
        world.loadScene("scene.json");
        world.step(0.1f);
        EXPECT_FALSE(render.draws());
        // The model is still read and kept although nothing will draw it.
        EXPECT_EQ(render.models().size(), 1u);
        EXPECT_TRUE(world.find("Cube")->getComponent<ParticleEmitter>()->isPlaying());
        EXPECT_TRUE(render.lastFrame().rgba.empty());
        // Saving reports failure and leaves no file behind, not even an empty one.
        EXPECT_FALSE(render.saveScreenshot((dir / "none.png").string()));
        EXPECT_FALSE(std::filesystem::exists(dir / "none.png"));
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tl::test
