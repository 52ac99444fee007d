#pragma once
// The desktop window: SDL2 with a GL 3.3 core context, portrait 480x800 by default,
// resizable, F11 switches fullscreen. The window watches SDL's event queue for its own
// events (close, F11) so whoever polls input need not forward them.

#include <memory>

#include "platform/window/gl_api.h"
#include "platform/window/graphics_context.h"

union SDL_Event;

namespace tl {

class WindowContext final : public GraphicsContext {
  public:
    static ContextResult create(const ContextSettings& settings);
    ~WindowContext() override;

    // size
    int width() const override;
    int height() const override;
    bool resize(int width, int height) override;

    // drawing
    bool makeCurrent() override;
    void present() override;
    unsigned frameFramebuffer() const override { return 0; }
    GraphicsApi api() const override { return api_; }
    const gl::Api& gl() const override { return gl_; }

    // window state
    bool isOffscreen() const override { return false; }
    bool closeRequested() const override { return closeRequested_; }
    void setFullscreen(bool on) override;
    bool isFullscreen() const override;

  private:
    struct Native;
    explicit WindowContext(GraphicsApi api);
    static int watchEvents(void* self, SDL_Event* event);

    std::unique_ptr<Native> native_;
    GraphicsApi api_;
    gl::Api gl_;
    bool closeRequested_ = false;
    bool fullscreenToggleAsked_ = false;
};

}  // namespace tl
