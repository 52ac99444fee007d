// The window's events reach the world's input: pointer phases in screen pixels with y up,
// touches once (not also as their mouse copies), keys as swipes and the back key, the gamepad
// stick, typed text. Runs on SDL's offscreen video driver, so it needs no display.

#include "platform/window/window_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/input/input_system.h"
#include "platform/window/graphics_context.h"

namespace tl::test {
namespace {

// SDL's offscreen video driver leaks inside Mesa's EGL for every window it opens and closes,
// whatever the program does; only those two steps are kept out of the leak check.
struct ThirdPartyLeaksIgnored {
#if defined(__SANITIZE_ADDRESS__)
    // Allocations made by this thread while the object lives are left out of the leak report, so
    // its scope should hold no more than opening or closing the window. Without the address
    // sanitizer the struct is empty, hence the maybe_unused where it is used.
    ThirdPartyLeaksIgnored() {
        __lsan_disable();
    }
    ~ThirdPartyLeaksIgnored() {
        __lsan_enable();
    }
#endif
};

class WindowInputTest : public ::testing::Test {
  protected:
    // Unequal sides, so that mixing up the axes or turning y with the width gives a wrong
    // position.
    static constexpr int kWidth = 100, kHeight = 200;

    void SetUp() override {
        // SDL reads this variable when its video part starts, so it has to be set before the
        // context is made.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ContextSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.vsync = false;
        // The lambda ends the guard's scope right after creation; leaks in the rest of SetUp are
        // still reported.
        ContextResult made = [&] {
            [[maybe_unused]] const ThirdPartyLeaksIgnored ignored;
            return createGraphicsContext(settings);
        }();
        // A failure here skips the test body, but TearDown still runs, with both pointers empty.
        ASSERT_TRUE(made.context) << made.error;
        context = std::move(made.context);
        input = &world.addSystem<InputSystem>();
        events = std::make_unique<WindowInput>(*context, input);
        windowId = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    }
    void TearDown() override {
        // The event reader was built on the context, so it goes first.
        events.reset();
        [[maybe_unused]] const ThirdPartyLeaksIgnored ignored;
        context.reset();
        unsetenv("SDL_VIDEODRIVER");
    }

    // SDL copies the event into its queue and returns 1; 0 means a filter dropped it and a
    // negative value is an error.
    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Coordinates are the window's own, with y counted from the top. The which value tells a real
    // mouse, 0 here, from the mouse events SDL makes out of touches.
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = windowId;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    void key(SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = windowId;
        e.key.keysym.sym = code;
        push(e);
    }
    // Hands the waiting events to input and runs the frame that takes them in.
    void frame() {
        // Pumping comes first: the step is what makes the queued input readable, so the other
        // order would show it a frame late.
        events->pump();
        world.step(1.0f / 60);
    }

    World world;
    std::unique_ptr<GraphicsContext> context;
    InputSystem* input = nullptr;
    std::unique_ptr<WindowInput> events;
    Uint32 windowId = 0;
};

TEST_F(WindowInputTest, AMouseClickIsAPressAndAReleaseInScreenPixelsWithYUp) {
    EXPECT_EQ(input->screenWidth(), kWidth);
    EXPECT_EQ(input->screenHeight(), kHeight);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    frame();
    EXPECT_TRUE(input->pointerPressed());
    EXPECT_EQ(input->pointerPosition(), (Vec2{10, kHeight - 20}));
    mouse(SDL_MOUSEBUTTONUP, 30, 40);
    frame();
    EXPECT_TRUE(input->pointerReleased());
    EXPECT_EQ(input->pointerPosition(), (Vec2{30, kHeight - 40}));
}

TEST_F(WindowInputTest, TouchesArriveOnceAsFingersNotAlsoAsTheirMouseCopies) {
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID);
    frame();
    EXPECT_FALSE(input->pointerPressed());

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // SDL gives finger positions as fractions of the window with y down: 0.5 of 100 is 50, and
    // 0.25 from the top is 0.75 from the bottom, 150 of 200.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    push(finger);
    frame();
    EXPECT_TRUE(input->pointerPressed());
    EXPECT_EQ(input->pointerPosition(), (Vec2{kWidth * 0.5f, kHeight * 0.75f}));
}

TEST_F(WindowInputTest, AMinimisedOrHiddenWindowOrAnAppSentAwayIsInTheBackground) {
    const auto window = [&](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId;
        e.window.event = event;
        return e;
    };
    // Each event that sends the window away is followed by the one that brings it back, so both a
    // missed event and a flag that sticks show up. The order matters, as the state carries over
    // from step to step.
    const struct {
        SDL_Event event;
        bool background;
    } steps[] = {
        {window(SDL_WINDOWEVENT_MINIMIZED), true},
        {window(SDL_WINDOWEVENT_RESTORED), false},
        {window(SDL_WINDOWEVENT_HIDDEN), true},
        {window(SDL_WINDOWEVENT_SHOWN), false},
        {SDL_Event{SDL_APP_DIDENTERBACKGROUND}, true},
        {SDL_Event{SDL_APP_DIDENTERFOREGROUND}, false},
    };
    EXPECT_FALSE(events->inBackground());
    for (const auto& step : steps) {
        push(step.event);
        frame();
        EXPECT_EQ(events->inBackground(), step.background) << step.event.type;
    }
}

TEST_F(WindowInputTest, KeysBecomeSwipesAndEscapeIsTheBackKey) {
    const struct {
        SDL_Keycode code;
        SwipeDirection swipe;
    } swipes[] = {{SDLK_LEFT, SwipeDirection::left},
                  {SDLK_d, SwipeDirection::right},
                  {SDLK_SPACE, SwipeDirection::up},
                  {SDLK_s, SwipeDirection::down}};
    for (const auto& c : swipes) {
        key(c.code);
        frame();
        ASSERT_EQ(input->swipes().size(), 1u) << SDL_GetKeyName(c.code);
        EXPECT_EQ(input->swipes().front(), c.swipe) << SDL_GetKeyName(c.code);
    }
    key(SDLK_F5);  // not one of the game's keys
    frame();
    EXPECT_TRUE(input->swipes().empty());
    EXPECT_TRUE(input->keys().empty());
    key(SDLK_ESCAPE);
    frame();
    EXPECT_TRUE(input->backPressed());
}

TEST_F(WindowInputTest, TheLeftStickSwipesAndTypedTextReachesTheUi) {
    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    stick.caxis.value = -32767;  // pushed up: SDL's y points down
    push(stick);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "Hé");
    push(text);
    frame();
    ASSERT_EQ(input->swipes().size(), 1u);
    EXPECT_EQ(input->swipes().front(), SwipeDirection::up);
    EXPECT_EQ(input->typedText(), "Hé");
}

TEST_F(WindowInputTest, APadPulledOutMidPushLeavesTheStickAtRestForTheNextPush) {
    const auto stick = [&](SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = value;
        push(e);
        frame();
    };
    stick(SDL_CONTROLLER_AXIS_LEFTY, -32767);
    // No event returns the stick to the middle after this, so it is still pushed up when the pad
    // goes.
    ASSERT_EQ(input->swipes().size(), 1u);

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 0;
    push(removed);
    frame();
    // A new swipe is expected although no event ever brought the y axis back to 0; the removal has
    // to do that.
    stick(SDL_CONTROLLER_AXIS_LEFTX, -32767);
    ASSERT_EQ(input->swipes().size(), 1u);
    EXPECT_EQ(input->swipes().front(), SwipeDirection::left);
}

}  // namespace
}  // namespace tl::test
