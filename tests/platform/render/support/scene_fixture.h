#pragma once
// A world with the render system drawing offscreen into a small square picture, a scratch
// content folder with a white cube model, and helpers to load a scene written inline, run
// frames and find coloured pixels in the picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/render/render_system.h"
#include "platform/scene/world.h"

namespace tl::test {

struct Rgba {
    int r, g, b, a;
};

class SceneRenderTest : public ::testing::Test {
  protected:
    static constexpr int kSize = 96;

    void SetUp() override;
    void TearDown() override;

    void write(const std::string& path, const std::string& text) const;
    // Writes `objects` (a JSON list of objects) as a scene and loads it.
    void loadScene(const std::string& objects);
    // A camera at the origin looking along +z, a light shining the same way and `extra`.
    void loadLitScene(const std::string& extra, const std::string& cameraFields = "");
    // Runs one frame and returns the picture drawn.
    Image frame();

    static Rgba at(const Image& image, int x, int y);
    // Mean position of the pixels that `match`; none when no pixel does.
    static std::optional<Vec2> centroid(const Image& image, const std::function<bool(Rgba)>& match);
    static bool reddish(Rgba p) { return p.r > 120 && p.g < 60 && p.b < 60; }

    World world;
    RenderSystem* render = nullptr;
    std::filesystem::path dir;
};

}  // namespace tl::test
