#pragma once
// The desktop window's events as the world's input: mouse and touch as pointer press, move and
// release in drawable pixels (touches arrive once: SDL's mouse copies of them are dropped), the
// keys the game knows, gamepad buttons and the left stick, typed text, and the screen size after
// a resize, and whether the game is in the background (the window minimised or hidden, or the
// system sent the app to the background). The window's own close and F11 are watched by the
// window context itself.

#include <memory>

union SDL_Event;

namespace tl {

class GraphicsContext;
class InputSystem;

class WindowInput {
  public:
    // `input` may be null (a world without input): events are then only drained.
    WindowInput(GraphicsContext& context, InputSystem* input);
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    // Takes every waiting event; call once a frame, before the world's step.
    void pump();
    bool inBackground() const { return background_; }

  private:
    struct Gamepads;
    void feed(const SDL_Event& event);
    void watchBackground(const SDL_Event& event);

    GraphicsContext& context_;
    InputSystem* input_;
    std::unique_ptr<Gamepads> gamepads_;
    bool background_ = false;
};

}  // namespace tl
