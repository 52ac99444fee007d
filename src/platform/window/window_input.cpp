/*
 * Drains SDL's event queue and translates what it finds into calls on the InputSystem. For each
 * event pump() first updates the background flag, then feeds the input if there is one; with a
 * null input the queue is still emptied, which also keeps the window's own event watch running.
 * Mouse and touch positions both end up in drawable pixels, the same unit as the screen size
 * passed on. Controllers are opened and closed as their events arrive, and they share one stored
 * stick position.
 */
#include "platform/window/window_input.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/input/input_system.h"
#include "platform/window/graphics_context.h"

namespace tl {
namespace {

// These are keycodes, which follow the keyboard layout, so Key::w is the key that types w wherever
// it sits. The back button of a phone counts as escape and the keypad's enter as enter; other keys
// give nothing and are dropped by the caller.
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

}  // namespace

// Opened game controllers and the stick's last position; closed with the input.
struct WindowInput::Gamepads {
    struct Close {
        void operator()(SDL_GameController* pad) const { SDL_GameControllerClose(pad); }
    };
    std::vector<std::unique_ptr<SDL_GameController, Close>> open;
    // A failed start is remembered, not reported: without controller support the remaining input
    // still works, and the destructor then skips the matching quit.
    bool started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    float stickX = 0, stickY = 0;

    Gamepads() = default;
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    ~Gamepads() {
        // The pads have to be closed while the controller subsystem is still running. Left to the
        // member's own destructor, they would be closed after it had quit.
        open.clear();
        if (started)
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // Takes a device index, which is only meaningful for opening; remove() takes the instance id
    // that SDL gives an opened pad. The two numbers must not be mixed. A pad that cannot be opened
    // is skipped.
    void add(int deviceIndex) {
        if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex))
            open.emplace_back(pad);
    }
    // A pad pulled out mid-push must not leave the stick held: the next pad's push would never
    // count, as a push is only taken from rest.
    void remove(SDL_JoystickID instance) {
        std::erase_if(open, [instance](const auto& pad) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get())) == instance;
        });
        stickX = 0;
        stickY = 0;
    }
};

WindowInput::WindowInput(GraphicsContext& context, InputSystem* input)
    : context_(context), input_(input), gamepads_(std::make_unique<Gamepads>()) {
    // The size is passed on at once because a size event may not come before the first pointer
    // event.
    if (input_ != nullptr)
        input_->setScreenSize(context_.width(), context_.height());
}

// Defined here because deleting the Gamepads needs its full type, which is declared in this file.
WindowInput::~WindowInput() = default;

void WindowInput::pump() {
    SDL_Event event;
    // Keeps going until the queue is empty, so one call per frame handles everything that arrived
    // since the last.
    while (SDL_PollEvent(&event) != 0) {
        watchBackground(event);
        if (input_ != nullptr)
            feed(event);
    }
}

void WindowInput::watchBackground(const SDL_Event& e) {
    if (e.type == SDL_APP_DIDENTERBACKGROUND) {
        background_ = true;
    } else if (e.type == SDL_APP_DIDENTERFOREGROUND) {
        background_ = false;
    } else if (e.type == SDL_WINDOWEVENT) {
        // Minimised or hidden counts as background just like the mobile events above. Other window
        // events, such as losing focus, leave the flag as it was.
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
            background_ = true;
        if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
            background_ = false;
    }
}

void WindowInput::feed(const SDL_Event& e) {
    InputSystem& in = *input_;
    // window units to drawable pixels (they differ on high-density screens)
    const auto pixels = [&](Uint32 windowId, int x, int y) {
        // A 480x800 window with a 960x1600 drawable gives a scale of 2, so a click at (100, 50)
        // becomes (200, 100). The sizes start at 0, and a side that stays 0 uses a scale of 1
        // instead of dividing by zero.
        int w = 0, h = 0;
        SDL_GetWindowSize(SDL_GetWindowFromID(windowId), &w, &h);
        const float sx = w > 0 ? static_cast<float>(context_.width()) / static_cast<float>(w) : 1;
        const float sy = h > 0 ? static_cast<float>(context_.height()) / static_cast<float>(h) : 1;
        return Vec2{static_cast<float>(x) * sx, static_cast<float>(y) * sy};
    };
    switch (e.type) {
        case SDL_WINDOWEVENT:
            // SDL sends this for changes made by the user and by the program alike, so a size set
            // through resize() arrives here too.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                in.setScreenSize(context_.width(), context_.height());
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a touch as a mouse event under this special id. The finger
            // events below already cover it, so without the check a tap would count twice.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                const Vec2 p = pixels(e.button.windowID, e.button.x, e.button.y);
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    in.pointerDown(p.x, p.y);
                } else {
                    in.pointerUp(p.x, p.y);
                }
            }
            break;
        case SDL_MOUSEMOTION:
            // Movement matters only as a drag, so motion without the left button held is dropped.
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK) != 0) {
                const Vec2 p = pixels(e.motion.windowID, e.motion.x, e.motion.y);
                in.pointerMove(p.x, p.y);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come as fractions of the window, so they are scaled by the drawable
            // size directly: 0.5 across 960 pixels is 480.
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
            // Holding a key makes SDL send repeats; only the first press is passed on.
            if (e.key.repeat == 0) {
                if (const auto key = keyOf(e.key.keysym.sym))
                    in.key(*key);
            }
            break;
        case SDL_TEXTINPUT:
            // The text is UTF-8 stored inside the event, which pump() overwrites with the next
            // one.
            in.textTyped(e.text.text);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL also sends this for pads that were connected before start-up, so they need no
            // separate scan. The field is a device index here and an instance id in the removal
            // case.
            gamepads_->add(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            gamepads_->remove(e.cdevice.which);
            // The input has to hear of the reset as well, or it would go on seeing the last push
            // of the pad that was removed.
            in.gamepadStick(0, 0);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (const auto button = buttonOf(e.cbutton.button))
                in.gamepadButton(*button);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // The raw range is uneven: 32767 gives exactly 1, while -32768 gives slightly less
            // than -1 and is clamped.
            const float value =
                std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                gamepads_->stickX = value;
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                gamepads_->stickY = -value;  // SDL's y points down
            } else {
                // Leaves the switch, so the right stick and the triggers send no stick update.
                break;
            }
            // Each event carries one axis, so the other comes from the stored position. With x at
            // 0.5, a y event of 32767 sends (0.5, -1).
            in.gamepadStick(gamepads_->stickX, gamepads_->stickY);
            break;
        }
        default:
            break;
    }
}

}  // namespace tl
