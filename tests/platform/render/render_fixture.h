#pragma once
// An offscreen context and renderer with a camera at the origin looking down -z, and helpers
// to draw a box and read pixels.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/renderer.h"
#include "platform/window/graphics_context.h"

namespace tl {

struct Pixel {
    int r, g, b, a;
};

class RenderFixture : public ::testing::Test {
  protected:
    static constexpr int kSize = 64;
    static constexpr Color kClear{0, 0, 1, 1};

    void SetUp() override {
        // Nothing here may need a display server.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        ContextSettings settings;
        settings.kind = ContextKind::offscreen;
        settings.width = kSize;
        settings.height = kSize;
        ContextResult made = createGraphicsContext(settings);
        ASSERT_TRUE(made.context) << made.error;
        context = std::move(made.context);
        RendererResult r = Renderer::create(*context);
        ASSERT_TRUE(r.renderer) << r.error;
        renderer = std::move(r.renderer);
        lighting.direction = {0, 0, -1};  // straight into faces that look at the camera
        lighting.color = {0.5f, 0.5f, 0.5f, 1};
        lighting.ambient = {0.25f, 0.25f, 0.25f, 1};
    }

    void begin(RenderTargetHandle target = {}) {
        if (target) {
            renderer->beginFrame(target, kClear);
        } else {
            renderer->beginFrame(kClear);
        }
        renderer->setCamera(Mat4{}, Mat4::perspective(60, 1, 0.1f, 500));
        renderer->setLighting(lighting);
    }

    // A cube of side `side` centred `depth` metres ahead, at height/offset x, y.
    void drawBox(float depth, float side = 1, Material material = red(), float x = 0) {
        MeshDescription box;
        box.parts.push_back(MeshPart{});
        renderer->drawMesh(renderer->mesh(box), material,
                           Mat4::trs({x, 0, -depth}, Quat::identity(), {side, side, side}));
    }

    static Material red() {
        Material m;
        m.color = {1, 0, 0, 1};
        return m;
    }

    static Pixel at(const Image& image, int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
        return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
    }
    Pixel centre() const { return at(renderer->readPixels(), kSize / 2, kSize / 2); }

    std::unique_ptr<GraphicsContext> context;
    std::unique_ptr<Renderer> renderer;
    Lighting lighting;
};

}  // namespace tl
