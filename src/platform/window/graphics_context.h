#pragma once
// A place to draw with GL: a desktop window (SDL2) or an offscreen buffer that needs no
// display (EGL, surfaceless). The renderer draws into `frameFramebuffer()` and calls
// `present()` at the end of a frame; everything else about the platform stays behind this.

#include <memory>
#include <string>

namespace tl {

namespace gl {
struct Api;
}

enum class GraphicsApi { openGL33, openGLES30 };
enum class ContextKind { windowed, offscreen };

struct ContextSettings {
    ContextKind kind = ContextKind::windowed;
    GraphicsApi api = GraphicsApi::openGL33;
    // Window size in screen units, or the offscreen buffer in pixels.
    int width = 480;
    int height = 800;
    std::string title = "Tramloop";
    bool resizable = true;
    bool vsync = true;
};

class GraphicsContext {
  public:
    virtual ~GraphicsContext() = default;

    // size of the drawable in pixels
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Window: asks for a new window size. Offscreen: rebuilds the buffer. False if refused.
    virtual bool resize(int width, int height) = 0;

    // drawing
    virtual bool makeCurrent() = 0;
    // Shows the frame (window) or finishes it (offscreen).
    virtual void present() = 0;
    // GL name of the framebuffer a frame is drawn into (0 for a window).
    virtual unsigned frameFramebuffer() const = 0;
    virtual GraphicsApi api() const = 0;
    virtual const gl::Api& gl() const = 0;

    // window state
    virtual bool isOffscreen() const = 0;
    // The user asked to close the window (never for offscreen).
    virtual bool closeRequested() const = 0;
    virtual void setFullscreen(bool on) = 0;
    virtual bool isFullscreen() const = 0;
};

// Either a context or a message that says why none could be made.
struct ContextResult {
    std::unique_ptr<GraphicsContext> context;
    std::string error;
};

ContextResult createGraphicsContext(const ContextSettings& settings);

}  // namespace tl
