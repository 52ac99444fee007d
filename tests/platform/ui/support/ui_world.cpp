/*
 * Sets up the world that UI tests run in and carries them from frame to frame. A test plays a
 * script or feeds input, then calls frame(), which steps the world and, if a renderer was opened,
 * draws the UI and reads the picture back. The renderer is optional, so tests of behaviour alone
 * need no graphics context.
 */
#include "platform/ui/support/ui_world.h"

#include <cstdlib>
#include <filesystem>

#include "platform/input/input_script.h"
#include "platform/scene/object.h"
#include "platform/ui/register_ui.h"
#include "tramloop_source_dir.h"

namespace tl {

void UiWorld::SetUp() {
    // Nothing here may need a display server.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // TRAMLOOP_CONTENT, when set, takes precedence over the content folder of the source tree.
    const char* content = std::getenv("TRAMLOOP_CONTENT");
    world.setContentDirectory(content ? std::filesystem::path(content)
                                      : std::filesystem::path(TRAMLOOP_SOURCE_DIR) / "content");
    registerUiComponents();
    input = &world.addSystem<InputSystem>();
    ui = &world.addSystem<UiSystem>(world);
}

bool UiWorld::openRenderer(int width, int height) {
    ContextSettings settings;
    settings.kind = ContextKind::offscreen;
    settings.width = width;
    settings.height = height;
    ContextResult made = createGraphicsContext(settings);
    if (!made.context) {
        ADD_FAILURE() << made.error;
        return false;
    }
    // Kept before the renderer is created from it. The context member is declared ahead of the
    // renderer, so it is also destroyed after it.
    context = std::move(made.context);
    RendererResult r = Renderer::create(*context);
    if (!r.renderer) {
        ADD_FAILURE() << r.error;
        return false;
    }
    renderer = std::move(r.renderer);
    setScreen(width, height);
    return true;
}

void UiWorld::setScreen(int width, int height) {
    input->setScreenSize(width, height);
    if (context)
        context->resize(width, height);
}

Image UiWorld::frame() {
    world.step(1.0f / 60);
    // Without a renderer the world has still advanced; the caller gets an empty image.
    if (!renderer)
        return {};
    renderer->beginFrame(kClear);
    ui->drawOverlay(*renderer, {static_cast<float>(renderer->frameWidth()),
                                static_cast<float>(renderer->frameHeight())});
    // The pixels are read while the frame is still open, after the overlay has been drawn.
    Image picture = renderer->readPixels();
    renderer->endFrame();
    return picture;
}

void UiWorld::frames(int count) {
    for (int i = 0; i < count; ++i)
        frame();
}

void UiWorld::script(const std::string& text) {
    InputScriptResult parsed = parseInputScript(text, "test script");
    // A failed ASSERT returns from this function only; the calling test goes on without the
    // script.
    ASSERT_TRUE(parsed.script) << parsed.error;
    input->playScript(std::move(*parsed.script));
}

GameObject& UiWorld::object(const std::string& path) {
    GameObject* found = world.find(path);
    if (!found) {
        ADD_FAILURE() << "no object at " << path;
        return world.createObject("missing " + path);
    }
    return *found;
}

Rgba pixelAt(const Image& image, int x, int yFromBottom) {
    // Image rows run from the top: in a picture 800 high, y 0 is row 799. The position must lie
    // inside the image, which countPixels checks before it calls this.
    const int row = image.height - 1 - yFromBottom;
    const std::size_t i = (static_cast<std::size_t>(row) * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

}  // namespace tl
