#pragma once
// A GL context with no window and no display server: EGL on Mesa's surfaceless platform (or
// the first EGL device when that is missing), drawing into a framebuffer object of its own.
// This is what headless runs, screenshots from CI and the tests draw with.

#include <memory>

#include "platform/window/gl_api.h"
#include "platform/window/gl_objects.h"
#include "platform/window/graphics_context.h"

namespace tl {

class EglDisplay;

class OffscreenContext final : public GraphicsContext {
  public:
    static ContextResult create(const ContextSettings& settings);
    ~OffscreenContext() override;

    // size
    int width() const override { return buffers_.width; }
    int height() const override { return buffers_.height; }
    bool resize(int width, int height) override;

    // drawing
    bool makeCurrent() override;
    void present() override;
    unsigned frameFramebuffer() const override { return buffers_.framebuffer.name(); }
    GraphicsApi api() const override { return api_; }
    const gl::Api& gl() const override { return gl_; }

    // window state (none)
    bool isOffscreen() const override { return true; }
    bool closeRequested() const override { return false; }
    void setFullscreen(bool) override {}
    bool isFullscreen() const override { return false; }

  private:
    OffscreenContext(std::shared_ptr<EglDisplay> display, void* context, GraphicsApi api);

    std::shared_ptr<EglDisplay> display_;
    void* context_ = nullptr;
    GraphicsApi api_;
    gl::Api gl_;
    gl::RenderBuffers buffers_;
};

}  // namespace tl
