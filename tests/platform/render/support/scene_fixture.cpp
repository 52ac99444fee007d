/*
 * Gives each test a world that renders offscreen and turns scenes written as JSON text into
 * pictures that can be measured. Scene text passes from loadLitScene to loadScene, which writes it
 * to disk and has the world load it like any other content. frame() then steps the world and
 * returns what was drawn, for at() and centroid() to examine. The scratch folder lasts from SetUp
 * to TearDown.
 */
#include "scene_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace tl::test {

void SceneRenderTest::SetUp() {
    // Nothing here may need a display server.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    registerRenderComponents();
    render = &world.addSystem<RenderSystem>(
        RenderSystemOptions{.output = RenderOutput::offscreen, .width = kSize, .height = kSize});
    ASSERT_TRUE(render->draws()) << "the offscreen context is expected on this machine";
    // The process id and test name keep tests that run at the same time out of each other's files.
    dir = std::filesystem::temp_directory_path() /
          ("tramloop-render-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "models");
    std::filesystem::create_directories(dir / "scenes");
    world.setContentDirectory(dir);
    write("models/cube.json", R"({"shape": "box", "color": "#ffffff"})");
}

void SceneRenderTest::TearDown() {
    std::filesystem::remove_all(dir);
}

void SceneRenderTest::write(const std::string& path, const std::string& text) const {
    // A file stream creates no folders, so a path in a new folder needs that folder made first.
    std::ofstream(dir / path) << text;
}

void SceneRenderTest::loadScene(const std::string& objects) {
    // Every load overwrites the same file, so a test can load several scenes in turn.
    write("scenes/test.json", R"({"objects": )" + objects + "}");
    world.loadScene("scenes/test.json");
}

void SceneRenderTest::loadLitScene(const std::string& extra, const std::string& cameraFields) {
    // `cameraFields` lands inside the camera component and must start with a comma; `extra` gets
    // its comma here.
    loadScene(R"([
      {"name": "Camera", "components": [{"type": "Camera", "clearColor": [0, 0, 1, 1])" +
              cameraFields + R"(}]},
      {"name": "Sun", "components": [{"type": "DirectionalLight", "color": [0.8, 0.8, 0.8],
                                      "ambient": [0.2, 0.2, 0.2]}]})" +
              (extra.empty() ? "" : ",\n" + extra) + "]");
}

Image SceneRenderTest::frame() {
    world.step(1.0f / 60);
    return render->lastFrame();
}

Rgba SceneRenderTest::at(const Image& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

std::optional<Vec2> SceneRenderTest::centroid(const Image& image,
                                              const std::function<bool(Rgba)>& match) {
    Vec2 sum{};
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (match(at(image, x, y))) {
                sum = sum + Vec2{static_cast<float>(x), static_cast<float>(y)};
                ++count;
            }
        }
    }
    // Avoids dividing by zero and lets callers tell "not seen" from a position.
    if (count == 0)
        return std::nullopt;
    return Vec2{sum.x / count, sum.y / count};
}

}  // namespace tl::test
