#pragma once
// The world's input: the front end (or a script) feeds raw pointer, key and gamepad events as
// plain values; at the start of each frame they become this frame's state, which the UI and
// the game read.
//
// Routing rule: when a press lands on a UI element that takes touches (the router claims it),
// that whole touch (press, holds, release) goes to the UI and the game sees none of it. Other
// touches go to the game. While the router claims the keyboard (a text field has focus), keys
// reach the UI only and make no swipes; the back key always reaches the game.
//
// Keys: arrows and WASD are the four swipes, space is a swipe up, Shift or Tab a double tap,
// Escape the device back key. Gamepad: d-pad and left stick swipe, A double taps, B is back.
//
// Pointer positions handed to readers are screen pixels with the origin at the bottom-left and
// y up; the feeding entry points take window coordinates (origin top-left, y down).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/input/frame_queue.h"
#include "platform/input/input_keys.h"
#include "platform/input/input_script.h"
#include "platform/scene/world.h"

namespace tl {

enum class PointerPhase { press, hold, release };

// A hold comes once per frame while the pointer is down, and just before its release.
struct PointerEvent {
    PointerPhase phase = PointerPhase::press;
    Vec2 position;  // screen pixels, origin bottom-left
};

// What the UI answers when input asks who owns a touch, and where a script's click lands.
class InputRouter {
  public:
    virtual ~InputRouter() = default;
    virtual bool claimsPointer(Vec2 screenPosition) = 0;
    virtual bool claimsKeyboard() const = 0;
    // Centre of the UI element at `path`, screen pixels (origin bottom-left); none if not shown.
    virtual std::optional<Vec2> locate(std::string_view path) = 0;
};

class InputSystem : public WorldSystem {
  public:
    // ---- screen ---------------------------------------------------------------------------
    void setScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // ---- feeding (between frames) ---------------------------------------------------------
    void pointerDown(float x, float y);
    void pointerMove(float x, float y);
    void pointerUp(float x, float y);
    void key(Key key);
    void gamepadButton(GamepadButton button);
    // The left stick, -1..1 with y up: one swipe per push past half way.
    void gamepadStick(float x, float y);
    void textTyped(std::string_view utf8);
    // Plays `script` from the next frame on, counted from the world's first frame.
    void playScript(InputScript script);
    // Script events that could not be played (a click on a path not shown), one line each.
    const std::vector<std::string>& scriptFaults() const { return scriptFaults_; }
    // Plays one event as a script line of the next frame (its own frame number is ignored):
    // how a bot plays, through exactly what a script can say.
    void play(ScriptEvent event);

    // ---- recording ------------------------------------------------------------------------
    // From now on every event fed or played is kept in script form, at the frame it reaches
    // the game, so that playing the kept events back gives the same frames.
    void startRecording() { recording_ = true; }
    const std::vector<ScriptEvent>& recorded() const { return recorded_; }

    // ---- routing --------------------------------------------------------------------------
    void setRouter(InputRouter* router) { router_ = router; }

    // ---- this frame, for the game ---------------------------------------------------------
    const std::vector<PointerEvent>& pointerEvents() const { return gameEvents_; }
    bool pointerPressed() const { return hasPhase(gameEvents_, PointerPhase::press); }
    bool pointerHeld() const { return hasPhase(gameEvents_, PointerPhase::hold); }
    bool pointerReleased() const { return hasPhase(gameEvents_, PointerPhase::release); }
    Vec2 pointerPosition() const { return position_; }
    const std::vector<SwipeDirection>& swipes() const { return swipes_; }
    bool doubleTapped() const { return doubleTaps_ > 0; }
    bool backPressed() const { return backPressed_; }

    // ---- this frame, for the UI -----------------------------------------------------------
    const std::vector<PointerEvent>& uiPointerEvents() const { return uiEvents_; }
    const std::vector<Key>& keys() const { return keys_; }
    const std::string& typedText() const { return typedText_; }

    // ---- frame ----------------------------------------------------------------------------
    void beginFrame(World& world) override;
    // Frames begun so far; the script counts in these.
    std::uint64_t frame() const { return frame_; }

  private:
    enum class RawKind { down, move, up, key, button, text };
    struct RawEvent {
        RawKind kind = RawKind::down;
        Vec2 position;
        Key key = Key::escape;
        GamepadButton button = GamepadButton::a;
        std::string text;

        static RawEvent pointer(RawKind kind, Vec2 position);
        static RawEvent pressed(Key key);
        static RawEvent pressed(GamepadButton button);
        static RawEvent typed(std::string_view utf8);
    };

    static bool hasPhase(const std::vector<PointerEvent>& events, PointerPhase phase);
    Vec2 fromWindow(float x, float y) const;
    Vec2 fromReference(Vec2 reference) const;
    void playScriptFrame();
    void playScriptEvent(const ScriptEvent& event);
    void record(ScriptEvent event);
    void recordPointer(ScriptAction action, Vec2 screen);
    void clearFrame();
    void apply(const RawEvent& event);
    void applyKey(Key key);
    void applyButton(GamepadButton button);
    void emit(PointerPhase phase);

    int screenWidth_ = 480;
    int screenHeight_ = 800;
    InputRouter* router_ = nullptr;

    std::vector<RawEvent> queue_;
    std::optional<InputScript> script_;
    size_t scriptNext_ = 0;
    FrameQueue<RawEvent> scriptReleases_;
    std::vector<std::string> scriptFaults_;
    std::vector<ScriptEvent> played_;  // by play(), for the next frame
    bool recording_ = false;
    bool warnedUnrecordable_ = false;
    std::vector<ScriptEvent> recorded_;
    std::uint64_t frame_ = 0;

    bool down_ = false;
    bool touchOwnedByUi_ = false;
    Vec2 position_;
    bool stickArmed_ = true;

    std::vector<PointerEvent> gameEvents_;
    std::vector<PointerEvent> uiEvents_;
    std::vector<SwipeDirection> swipes_;
    int doubleTaps_ = 0;
    bool backPressed_ = false;
    std::vector<Key> keys_;
    std::string typedText_;
};

}  // namespace tl
