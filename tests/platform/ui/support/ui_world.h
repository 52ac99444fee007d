#pragma once
// A world with input and UI, the content folder of the source tree, and (when asked) an
// offscreen renderer the UI draws through, so tests see the pixels a player would.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/input/input_system.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"
#include "platform/window/graphics_context.h"

namespace tl {

class UiWorld : public ::testing::Test {
  protected:
    static constexpr Color kClear{0, 0, 0, 1};

    void SetUp() override;
    // Adds a renderer on an offscreen buffer of the screen's size; false (and the test fails)
    // when no context can be made.
    bool openRenderer(int width = 480, int height = 800);
    void setScreen(int width, int height);

    // One frame of 1/60 s; with a renderer, the UI is drawn and read back.
    Image frame();
    void frames(int count);
    // Plays an input script from the next frame.
    void script(const std::string& text);

    GameObject& object(const std::string& path);
    template <class T>
    T& component(const std::string& path) {
        T* found = object(path).getComponent<T>();
        if (!found)
            ADD_FAILURE() << path << " has no " << T::kTypeName;
        return *found;
    }

    World world;
    InputSystem* input = nullptr;
    UiSystem* ui = nullptr;
    std::unique_ptr<GraphicsContext> context;
    std::unique_ptr<Renderer> renderer;
};

struct Rgba {
    int r, g, b, a;
};
Rgba pixelAt(const Image& image, int x, int yFromBottom);
// Pixels of `image` inside `area` (screen pixels, origin bottom-left) that `match` accepts.
template <class Match>
int countPixels(const Image& image, const Rect& area, Match match) {
    int count = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
            if (x >= 0 && y >= 0 && x < image.width && y < image.height &&
                match(pixelAt(image, x, y)))
                ++count;
        }
    }
    return count;
}

}  // namespace tl
