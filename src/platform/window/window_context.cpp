/*
 * Opens an SDL window with a double-buffered GL context and keeps both in Native, whose destructor
 * undoes whatever part of the set-up was reached. An event watch registered at the end of creation
 * turns close requests and F11 into flags while SDL pumps events. closeRequested() reports the
 * first flag, and present() acts on the second after the swap. Sizes are read from SDL on each
 * call, so no copy can go stale.
 */
#include "platform/window/window_context.h"

#include <SDL.h>

#include <string>

#include "platform/base/log.h"

namespace tl {

namespace {

void* loadSdlProc(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

std::string sdlErrorText(const char* what) {
    return std::string("window: ") + what + " failed: " + SDL_GetError();
}

}  // namespace

// SDL resources in the order they must be released: context, window, then the video system.
struct WindowContext::Native {
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    ~Native() {
        if (context != nullptr)
            SDL_GL_DeleteContext(context);
        if (window != nullptr)
            SDL_DestroyWindow(window);
        if (videoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

ContextResult WindowContext::create(const ContextSettings& settings) {
    // Made before SDL starts, so that each early return below releases just the parts already
    // stored in Native.
    std::unique_ptr<WindowContext> made(new WindowContext(settings.api));
    Native& native = *made->native_;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return {nullptr, sdlErrorText("SDL video start")};
    native.videoStarted = true;

    const bool es = settings.api == GraphicsApi::openGLES30;
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // With high-density drawing the drawable can have more pixels than the window has units:
    // 480x800 units at a scale of 2 give 960x1600 pixels, which is what width() and height()
    // report.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    native.window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, flags);
    if (native.window == nullptr)
        return {nullptr, sdlErrorText("SDL_CreateWindow")};
    native.context = SDL_GL_CreateContext(native.window);
    if (native.context == nullptr)
        return {nullptr, sdlErrorText("SDL_GL_CreateContext")};
    if (!made->makeCurrent())
        return {nullptr, sdlErrorText("SDL_GL_MakeCurrent")};
    const std::string missing = made->gl_.load(loadSdlProc);
    if (!missing.empty())
        return {nullptr, "window: GL functions missing: " + missing};
    // Vertical sync is optional: a driver that refuses it costs a warning, not the window.
    if (settings.vsync && SDL_GL_SetSwapInterval(1) != 0) {
        Log::warning(sdlErrorText("vsync"));
    }
    // SDL keeps this raw pointer. It stays valid when the unique_ptr is moved out, as the object
    // itself does not move.
    SDL_AddEventWatch(&WindowContext::watchEvents, made.get());
    Log::info("window: " + made->gl_.description());
    return {std::move(made), {}};
}

WindowContext::WindowContext(GraphicsApi api) : native_(std::make_unique<Native>()), api_(api) {}

WindowContext::~WindowContext() {
    // Must come before native_ is destroyed, since the watch reads the window from it. After a
    // failed creation no watch was added and the call finds nothing to remove.
    SDL_DelEventWatch(&WindowContext::watchEvents, this);
}

// Runs inside SDL's event pump; only flags are set here, the work happens in present().
int WindowContext::watchEvents(void* self, SDL_Event* event) {
    auto& context = *static_cast<WindowContext*>(self);
    const SDL_Event& e = *event;
    const Uint32 ownId = SDL_GetWindowID(context.native_->window);
    // SDL_QUIT concerns the whole application and counts without a window check; the close and key
    // events must carry this window's id.
    if (e.type == SDL_QUIT ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
         e.window.windowID == ownId)) {
        context.closeRequested_ = true;
    } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0 &&
               e.key.windowID == ownId) {
        context.fullscreenToggleAsked_ = true;
    }
    // SDL ignores the result of an event watch, so the event still reaches whoever polls.
    return 1;
}

int WindowContext::width() const {
    int w = 0;
    SDL_GL_GetDrawableSize(native_->window, &w, nullptr);
    return w;
}

int WindowContext::height() const {
    int h = 0;
    SDL_GL_GetDrawableSize(native_->window, nullptr, &h);
    return h;
}

bool WindowContext::resize(int width, int height) {
    // A fullscreen window takes its size from the desktop, so a new size is refused until it is
    // left.
    if (width <= 0 || height <= 0 || isFullscreen())
        return false;
    SDL_SetWindowSize(native_->window, width, height);
    return true;
}

bool WindowContext::makeCurrent() {
    return SDL_GL_MakeCurrent(native_->window, native_->context) == 0;
}

void WindowContext::present() {
    SDL_GL_SwapWindow(native_->window);
    if (fullscreenToggleAsked_) {
        // The flag is cleared before switching, so an F11 press seen during the switch is kept for
        // the next frame. Several presses between two frames count as one.
        fullscreenToggleAsked_ = false;
        setFullscreen(!isFullscreen());
    }
}

void WindowContext::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(native_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning(sdlErrorText("fullscreen"));
    }
}

bool WindowContext::isFullscreen() const {
    // SDL's desktop fullscreen value contains the plain fullscreen bit too, so a non-zero result
    // covers both modes.
    return (SDL_GetWindowFlags(native_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace tl
