/*
 * Draws the menu's actors off screen and checks that each one's colour shows near the pixel where
 * a chosen world point lands. SetUp prepares the content types, the animation and the renderer;
 * the test then places actors, camera and light, steps the world and reads the last frame. The
 * camera must be set before a point is projected, and the picture size is shared by renderer and
 * projection, so both must use the same constants. Colours are matched by ranges, since light
 * shades the surfaces.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/animation/clip_player.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"
#include "support/content_fixture.h"

namespace tl::test {
namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 400;

struct Rgb {
    int r, g, b;
};

// The menu's actors drawn by the game's own render path: a frame where each must show in its
// own colours at the place it stands.
class MenuFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without these variables no desktop display is found through the environment, so the
        // picture doesn't depend on one. They must be gone before the render system is added.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        registerContentTypes();
        RenderSystemOptions offscreen;
        offscreen.width = kWidth;
        offscreen.height = kHeight;
        frame.setContentDirectory(contentFolder());
        frame.addSystem<AnimationSystem>();
        render = &frame.addSystem<RenderSystem>(offscreen);
        // A fatal failure in SetUp makes the test framework skip the test body, so `render` is not
        // used without a picture.
        ASSERT_TRUE(render->draws()) << "no offscreen picture";
    }

    GameObject& place(const std::string& path, Vec3 at, float yaw = 0) {
        return frame.instantiate(frame.loadTemplate(path), at, Quat::euler({0, yaw, 0}));
    }

    // Where a world point lands in the picture, in pixels from the top-left.
    Vec2 onScreen(Vec3 point) const {
        // The view applies first, then the projection. The cast matters: 240 / 400 in integers
        // would be 0 instead of 0.6.
        const Mat4 clip =
            camera->projection(static_cast<float>(kWidth) / kHeight) * camera->viewMatrix();
        const float x =
            clip(0, 0) * point.x + clip(0, 1) * point.y + clip(0, 2) * point.z + clip(0, 3);
        const float y =
            clip(1, 0) * point.x + clip(1, 1) * point.y + clip(1, 2) * point.z + clip(1, 3);
        const float w =
            clip(3, 0) * point.x + clip(3, 1) * point.y + clip(3, 2) * point.z + clip(3, 3);
        // Dividing by w gives -1 to 1 across the picture: x 0 lands on column 120, and y is
        // flipped because rows count downwards, so y 1 lands on row 0. The point must lie in front
        // of the camera. Depth is ignored, so a hidden point gets a pixel too.
        return {(x / w + 1) * 0.5f * kWidth, (1 - y / w) * 0.5f * kHeight};
    }

    // True when some pixel within `radius` of where `point` lands passes `test`.
    template <class Test>
    bool seenNear(const Image& image, Vec3 point, Test test, int radius = 4) const {
        const Vec2 at = onScreen(point);
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                const int x = static_cast<int>(at.x) + dx;
                const int y = static_cast<int>(at.y) + dy;
                // Pixels off the picture are skipped, so a point that lands well outside gives
                // false.
                if (x < 0 || y < 0 || x >= image.width || y >= image.height)
                    continue;
                // Four values a pixel, row by row from the top: pixel (120, 200) starts at (200 *
                // 240 + 120) * 4 = 192480.
                const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
                if (test(Rgb{image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]}))
                    return true;
            }
        }
        return false;
    }

    World frame;
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
};

TEST_F(MenuFrameTest, RunnerOnItsBoardBesideTheChaserAndThePoliceCarShowInTheirColours) {
    place("templates/menu_ground.json", {});
    GameObject& runner = place(kRunner.templatePath, {0, 0.3f, 0});
    // Hung on the bone with a local placement, the board follows the runner's pose.
    frame.instantiate(frame.loadTemplate("templates/skis_001.json"),
                      runner.findDescendant("BoneSkis"), Placement::local);
    runner.getComponent<ClipPlayer>()->play("actionMenu");
    place(kChaser.templatePath, {-4.5f, 0, -3}).getComponent<ClipPlayer>()->play("idleStart");
    place("templates/police_car.json", {5.5f, 0, -6});

    GameObject& eye = frame.createObject("Camera");
    eye.transform().setLocalPosition({0, 5, 16});
    // The camera stands at z 16 and faces back towards the actors at z 0 and below. Tilted down 12
    // degrees from height 5, it looks at about y 1.6 above the origin.
    eye.transform().setLocalEulerAngles({12, 180, 0});
    camera = &eye.addComponent<Camera>();
    GameObject& sun = frame.createObject("Sun");
    sun.transform().setLocalEulerAngles({55, -30, 0});
    sun.addComponent<DirectionalLight>();
    frame.step(1.0f / 60);
    frame.step(1.0f / 60);
    const Image image = render->lastFrame();
    ASSERT_EQ(image.width, kWidth);

    // A shade such as (200, 80, 80) passes both `hoodie` and `deck`, so it is the point looked at
    // that tells the two apart.
    const auto hoodie = [](Rgb c) { return c.r > 150 && c.r > c.b + 90 && c.g < c.r - 40; };
    const auto deck = [](Rgb c) { return c.r > 150 && c.g < 110 && c.b > 40 && c.b < 130; };
    const auto uniform = [](Rgb c) { return c.b > c.r + 20 && c.b < 150 && c.r < 90; };
    const auto paint = [](Rgb c) { return c.b > 140 && c.r < 90 && c.g < 130; };
    EXPECT_TRUE(seenNear(image, {0, 2.2f, 0}, hoodie)) << "runner's hoodie";
    EXPECT_TRUE(seenNear(image, {0, 0.2f, 1.1f}, deck)) << "board under the runner";
    EXPECT_TRUE(seenNear(image, {-4.5f, 2.3f, -3}, uniform)) << "chaser's uniform";
    EXPECT_TRUE(seenNear(image, {5.5f, 1.3f, -3}, paint)) << "police car's paint";
    // Nothing of them shows where no actor stands.
    EXPECT_FALSE(seenNear(image, {-2.2f, 2.3f, 0}, hoodie, 2));
    EXPECT_FALSE(seenNear(image, {-2.2f, 2.3f, 0}, uniform, 2));
}

}  // namespace
}  // namespace tl::test
