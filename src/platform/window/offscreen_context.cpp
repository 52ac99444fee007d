/*
 * Gets a GL context from EGL without any surface and draws into a framebuffer object in place of a
 * window. Creation runs in a fixed order: shared display, context, make current, load the GL
 * functions, build the buffers, since each step uses the one before. From the moment the context
 * is wrapped in an object, its destructor cleans up after a failed step. The display is held
 * jointly by the live contexts, while each context owns its function table and buffers.
 */
#include "platform/window/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <string>
#include <vector>

#include "platform/base/log.h"

namespace tl {

// One initialised EGL display shared by every offscreen context of the process. It is never
// terminated: eglTerminate unloads the driver, whose own allocations would then read as leaks
// of ours, and the display is reclaimed with the process anyway.
class EglDisplay {
  public:
    explicit EglDisplay(EGLDisplay display) : display_(display) {}
    EglDisplay(const EglDisplay&) = delete;
    EglDisplay& operator=(const EglDisplay&) = delete;
    EGLDisplay get() const { return display_; }

  private:
    EGLDisplay display_;
};

namespace {

// eglGetError reports on the latest EGL call of this thread and resets the code, so this has to
// run straight after the call that failed.
std::string eglErrorText(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string("offscreen context: ") + what + " failed (EGL error " + code + ")";
}

// Looks for a whole name in a space-separated list. Padding both sides with a space keeps a name
// from matching inside a longer one: "EGL_EXT_platform" is not found in "EGL_EXT_platform_device".
// A null list, which EGL returns when a query fails, has no extensions.
bool hasExtension(const char* list, const std::string& name) {
    if (list == nullptr)
        return false;
    const std::string all = std::string(" ") + list + " ";
    return all.find(" " + name + " ") != std::string::npos;
}

void* loadEglProc(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

// Surfaceless first (needs no device node at all), then the first enumerated device.
EGLDisplay openPlatformDisplay(std::string& error) {
    // With no display the query returns the client extensions, which say what platforms can be
    // opened before any display exists.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        error = "offscreen context: EGL has no eglGetPlatformDisplayEXT";
        return EGL_NO_DISPLAY;
    }
    std::vector<std::pair<EGLenum, void*>> candidates;
    if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        candidates.emplace_back(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY);
    }
    if (hasExtension(clientExtensions, "EGL_EXT_platform_device")) {
        const auto queryDevices =
            reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
        EGLDeviceEXT device = nullptr;
        EGLint count = 0;
        // Room for one device is passed, so at most the first one is taken however many there are.
        if (queryDevices != nullptr && queryDevices(1, &device, &count) && count > 0) {
            candidates.emplace_back(EGL_PLATFORM_DEVICE_EXT, device);
        }
    }
    // Listing a platform does not mean it works, so each candidate has to initialise before it is
    // accepted; a failure moves on to the next.
    for (const auto& [platform, native] : candidates) {
        const EGLDisplay display = getPlatformDisplay(platform, native, nullptr);
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
            return display;
    }
    error = candidates.empty()
                ? "offscreen context: EGL offers neither the surfaceless nor the device platform"
                : eglErrorText("eglInitialize");
    return EGL_NO_DISPLAY;
}

// The static pointer is weak, so the contexts alone keep the wrapper alive. Once the last is gone
// the next call opens the display again, which EGL allows because initialising an already
// initialised display has no further effect.
std::shared_ptr<EglDisplay> sharedDisplay(std::string& error) {
    static std::weak_ptr<EglDisplay> shared;
    if (auto existing = shared.lock())
        return existing;
    const EGLDisplay display = openPlatformDisplay(error);
    if (display == EGL_NO_DISPLAY)
        return nullptr;
    auto made = std::make_shared<EglDisplay>(display);
    shared = made;
    return made;
}

EGLenum eglApiOf(GraphicsApi api) {
    return api == GraphicsApi::openGLES30 ? EGL_OPENGL_ES_API : EGL_OPENGL_API;
}

EGLContext makeContext(EGLDisplay display, GraphicsApi api, std::string& error) {
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    // This extension is what permits eglMakeCurrent with EGL_NO_SURFACE, the only way
    // makeCurrent() binds the context.
    if (!hasExtension(extensions, "EGL_KHR_surfaceless_context")) {
        error = "offscreen context: EGL display lacks EGL_KHR_surfaceless_context";
        return EGL_NO_CONTEXT;
    }
    // The bound API is state of the calling thread and decides which kind of context
    // eglCreateContext makes, so it must be set first.
    if (!eglBindAPI(eglApiOf(api))) {
        error = eglErrorText("eglBindAPI");
        return EGL_NO_CONTEXT;
    }
    const bool es = api == GraphicsApi::openGLES30;
    // The surface type is spelled out because EGL otherwise asks for window support, which a
    // config on a display without windows may not have. No pbuffer is ever created.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                       es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    eglChooseConfig(display, configAttributes, &config, 1, &configCount);
    // Finding no config is fatal only if the display cannot make a context without one; otherwise
    // EGL_NO_CONFIG_KHR is passed below.
    if (configCount == 0 && !hasExtension(extensions, "EGL_KHR_no_config_context")) {
        error = "offscreen context: no EGL config for the requested API";
        return EGL_NO_CONTEXT;
    }
    const std::vector<EGLint> desktop = {EGL_CONTEXT_MAJOR_VERSION,
                                         3,
                                         EGL_CONTEXT_MINOR_VERSION,
                                         3,
                                         EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                         EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                         EGL_NONE};
    const std::vector<EGLint> embedded = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION,
                                          0, EGL_NONE};
    const EGLContext context =
        eglCreateContext(display, configCount > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                         es ? embedded.data() : desktop.data());
    if (context == EGL_NO_CONTEXT)
        error = eglErrorText("eglCreateContext");
    return context;
}

}  // namespace

ContextResult OffscreenContext::create(const ContextSettings& settings) {
    std::string error;
    auto display = sharedDisplay(error);
    if (!display)
        return {nullptr, error};
    const EGLContext context = makeContext(display->get(), settings.api, error);
    if (context == EGL_NO_CONTEXT)
        return {nullptr, error};

    // The object owns the context from here on, so each return below destroys it through the
    // destructor. The error text is built before that cleanup makes further EGL calls.
    std::unique_ptr<OffscreenContext> made(
        new OffscreenContext(std::move(display), context, settings.api));
    if (!made->makeCurrent())
        return {nullptr, eglErrorText("eglMakeCurrent")};
    const std::string missing = made->gl_.load(loadEglProc);
    if (!missing.empty())
        return {nullptr, "offscreen context: GL functions missing: " + missing};
    // Needs the loaded functions. The buffers start at 0x0, so this first call cannot take the
    // shortcut for an unchanged size.
    if (!made->resize(settings.width, settings.height)) {
        return {nullptr, "offscreen context: cannot make a " + std::to_string(settings.width) +
                             "x" + std::to_string(settings.height) + " framebuffer"};
    }
    Log::info("offscreen context: " + made->gl_.description());
    return {std::move(made), {}};
}

OffscreenContext::OffscreenContext(std::shared_ptr<EglDisplay> display, void* context,
                                   GraphicsApi api)
    : display_(std::move(display)), context_(context), api_(api) {}

OffscreenContext::~OffscreenContext() {
    // GL objects must be deleted while their context is current.
    if (makeCurrent())
        buffers_ = {};
    // A context that is still current is only marked for deletion, so it is released first. With
    // EGL_NO_CONTEXT the release applies to the bound API, which makeCurrent() has just set.
    eglMakeCurrent(display_->get(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_->get(), static_cast<EGLContext>(context_));
}

// Binds the API again each time, because another context on this thread may have chosen the other
// one since.
bool OffscreenContext::makeCurrent() {
    eglBindAPI(eglApiOf(api_));
    return eglMakeCurrent(display_->get(), EGL_NO_SURFACE, EGL_NO_SURFACE,
                          static_cast<EGLContext>(context_)) == EGL_TRUE;
}

// Builds the new buffers before giving up the old, so a refused size leaves the previous
// framebuffer usable. On success the framebuffer name can change and framebuffer 0 is left bound,
// so callers must fetch frameFramebuffer() and bind it again. The context must be current.
bool OffscreenContext::resize(int width, int height) {
    if (width <= 0 || height <= 0)
        return false;
    if (width == buffers_.width && height == buffers_.height)
        return true;
    GLint largest = 0;
    gl_.GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    // Either side alone can break the limit: with a largest size of 16384, 20000x100 is refused.
    if (width > largest || height > largest) {
        Log::error("offscreen context: " + std::to_string(width) + "x" + std::to_string(height) +
                   " exceeds the largest buffer " + std::to_string(largest));
        return false;
    }
    std::string error;
    gl::RenderBuffers made =
        gl::makeRenderBuffers(gl_, width, height, gl::ColourStorage::renderbuffer, error);
    if (!made.framebuffer) {
        Log::error("offscreen context: " + error);
        return false;
    }
    buffers_ = std::move(made);
    return true;
}

// There is no surface to swap, so the queued commands are only sent to the driver; this does not
// wait for them to finish.
void OffscreenContext::present() {
    gl_.Flush();
}

}  // namespace tl
