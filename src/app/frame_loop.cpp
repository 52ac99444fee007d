#include "app/frame_loop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

#include "platform/base/log.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "platform/window/graphics_context.h"

namespace tl {
namespace {

// A stall (a dragged window, a debugger) must not hand the game one enormous frame.
constexpr float kLongestFrame = 0.25f;

void askForScreenshot(World& world, const CommandLine& options) {
    if (!options.screenshot)
        return;
    RenderSystem* render = world.system<RenderSystem>();
    if (render == nullptr || !render->draws()) {
        Log::error("no picture is drawn, so no screenshot is written to " + *options.screenshot);
        return;
    }
    render->saveScreenshotOfNextFrame(*options.screenshot);
}

void runHeadless(World& world, const CommandLine& options) {
    const float frameTime = 1.0f / static_cast<float>(options.fps);
    const long long frames = options.frames.value_or(0);
    if (frames <= 0 && options.screenshot)
        Log::error("no frame is run, so no screenshot is written to " + *options.screenshot);
    for (long long i = 0; i < frames; ++i) {
        if (i == frames - 1)
            askForScreenshot(world, options);
        world.step(frameTime);
    }
}

// ---- window events to input -------------------------------------------------------------

std::optional<Key> keyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_LEFT:
            return Key::left;
        case SDLK_RIGHT:
            return Key::right;
        case SDLK_UP:
            return Key::up;
        case SDLK_DOWN:
            return Key::down;
        case SDLK_w:
            return Key::w;
        case SDLK_a:
            return Key::a;
        case SDLK_s:
            return Key::s;
        case SDLK_d:
            return Key::d;
        case SDLK_SPACE:
            return Key::space;
        case SDLK_LSHIFT:
            return Key::leftShift;
        case SDLK_TAB:
            return Key::tab;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::enter;
        case SDLK_BACKSPACE:
            return Key::backspace;
        default:
            return std::nullopt;
    }
}

std::optional<GamepadButton> buttonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::dpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::dpadRight;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::dpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::dpadDown;
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::a;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::b;
        default:
            return std::nullopt;
    }
}

// Opened game controllers, closed with the loop.
struct Gamepads {
    struct Close {
        void operator()(SDL_GameController* pad) const { SDL_GameControllerClose(pad); }
    };
    std::vector<std::unique_ptr<SDL_GameController, Close>> open;
    bool started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    float stickX = 0, stickY = 0;

    ~Gamepads() {
        open.clear();
        if (started)
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    void add(int deviceIndex) {
        if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex))
            open.emplace_back(pad);
    }
};

// Feeds the window's events into the input system, in drawable pixels (as the picture is drawn).
class EventPump {
  public:
    EventPump(GraphicsContext& context, InputSystem* input) : context_(context), input_(input) {
        if (input_ != nullptr)
            input_->setScreenSize(context_.width(), context_.height());
    }

    void pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (input_ != nullptr)
                feed(event);
        }
    }

  private:
    // window units to drawable pixels (they differ on high-density screens)
    Vec2 pixels(Uint32 windowId, float x, float y) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(SDL_GetWindowFromID(windowId), &w, &h);
        if (w <= 0 || h <= 0)
            return {x, y};
        return {x * static_cast<float>(context_.width()) / static_cast<float>(w),
                y * static_cast<float>(context_.height()) / static_cast<float>(h)};
    }

    void feed(const SDL_Event& e) {
        InputSystem& in = *input_;
        switch (e.type) {
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    in.setScreenSize(context_.width(), context_.height());
                break;
            // touches come as fingers; the mouse copies SDL makes of them are dropped
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    const Vec2 p = pixels(e.button.windowID, static_cast<float>(e.button.x),
                                          static_cast<float>(e.button.y));
                    if (e.type == SDL_MOUSEBUTTONDOWN) {
                        in.pointerDown(p.x, p.y);
                    } else {
                        in.pointerUp(p.x, p.y);
                    }
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK)) {
                    const Vec2 p = pixels(e.motion.windowID, static_cast<float>(e.motion.x),
                                          static_cast<float>(e.motion.y));
                    in.pointerMove(p.x, p.y);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const float x = e.tfinger.x * static_cast<float>(context_.width());
                const float y = e.tfinger.y * static_cast<float>(context_.height());
                if (e.type == SDL_FINGERDOWN) {
                    in.pointerDown(x, y);
                } else if (e.type == SDL_FINGERMOTION) {
                    in.pointerMove(x, y);
                } else {
                    in.pointerUp(x, y);
                }
                break;
            }
            case SDL_KEYDOWN:
                if (e.key.repeat == 0) {
                    if (const auto key = keyOf(e.key.keysym.sym))
                        in.key(*key);
                }
                break;
            case SDL_TEXTINPUT:
                in.textTyped(e.text.text);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                gamepads_.add(e.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                if (const auto button = buttonOf(e.cbutton.button))
                    in.gamepadButton(*button);
                break;
            case SDL_CONTROLLERAXISMOTION: {
                const float value =
                    std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                    gamepads_.stickX = value;
                } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                    gamepads_.stickY = -value;  // SDL's y points down
                } else {
                    break;
                }
                in.gamepadStick(gamepads_.stickX, gamepads_.stickY);
                break;
            }
            default:
                break;
        }
    }

    GraphicsContext& context_;
    InputSystem* input_;
    Gamepads gamepads_;
};

void runWindowed(World& world, const CommandLine& options) {
    RenderSystem* render = world.system<RenderSystem>();
    GraphicsContext* context = render != nullptr ? render->context() : nullptr;
    if (context == nullptr || context->isOffscreen()) {
        Log::error("no window could be opened; run with --headless on machines without a display");
        return;
    }
    EventPump events(*context, world.system<InputSystem>());
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    long long done = 0;
    while (true) {
        events.pump();
        const bool lastFrame =
            context->closeRequested() || (options.frames && done + 1 >= *options.frames);
        if (lastFrame)
            askForScreenshot(world, options);
        const Clock::time_point now = Clock::now();
        const float elapsed = std::chrono::duration<float>(now - last).count();
        last = now;
        world.step(std::clamp(elapsed, 0.0f, kLongestFrame));
        ++done;
        if (lastFrame)
            break;
    }
}

}  // namespace

void runFrameLoop(World& world, const CommandLine& options) {
    if (options.headless) {
        runHeadless(world, options);
    } else {
        runWindowed(world, options);
    }
}

}  // namespace tl
