/*
 * Gathers raw input in queue_ between frames and turns it into one frame's state in beginFrame.
 * The feeding calls only queue an event and, while recording, note its script form; script events
 * become the same raw events at the start of a frame, so both take the one path through apply. The
 * router decides there whether a touch or key belongs to the UI or the game. Scripts, delayed
 * releases and recordings all count in frame_, which moves on only at the end of beginFrame.
 * Positions are converted when fed or played, so the screen size must be set before.
 */
#include "platform/input/input_system.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"

namespace tl {
namespace {

constexpr float kReferenceWidth = 480;
constexpr float kReferenceHeight = 800;
// A stick push counts past this deflection and re-arms once back inside the smaller one, so
// one push gives one swipe.
constexpr float kStickPush = 0.5f;
constexpr float kStickRest = 0.3f;

}  // namespace

// The factories fill only the fields their kind uses; the rest keep their defaults, and apply()
// reads just the field that goes with the kind.
InputSystem::RawEvent InputSystem::RawEvent::pointer(RawKind kind, Vec2 position) {
    RawEvent event;
    event.kind = kind;
    event.position = position;
    return event;
}
InputSystem::RawEvent InputSystem::RawEvent::pressed(Key key) {
    RawEvent event;
    event.kind = RawKind::key;
    event.key = key;
    return event;
}
InputSystem::RawEvent InputSystem::RawEvent::pressed(GamepadButton button) {
    RawEvent event;
    event.kind = RawKind::button;
    event.button = button;
    return event;
}
InputSystem::RawEvent InputSystem::RawEvent::typed(std::string_view utf8) {
    RawEvent event;
    event.kind = RawKind::text;
    event.text = std::string(utf8);
    return event;
}

// ---- screen -----------------------------------------------------------------------------------

void InputSystem::setScreenSize(int width, int height) {
    // At least 1 each way, because recordPointer divides by both sizes.
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

// Flips y only: in a window 800 high, y 100 from the top becomes 700 from the bottom.
Vec2 InputSystem::fromWindow(float x, float y) const {
    return {x, static_cast<float>(screenHeight_) - y};
}

// Each axis scales on its own, so a screen of another shape stretches the layout: on 960 x 800,
// (240, 400) becomes (480, 400).
Vec2 InputSystem::fromReference(Vec2 reference) const {
    return {reference.x * static_cast<float>(screenWidth_) / kReferenceWidth,
            reference.y * static_cast<float>(screenHeight_) / kReferenceHeight};
}

// ---- feeding ----------------------------------------------------------------------------------

void InputSystem::pointerDown(float x, float y) {
    queue_.push_back(RawEvent::pointer(RawKind::down, fromWindow(x, y)));
    // Reads the position back from the queue, already flipped to a bottom-left origin, so the push
    // has to come first. The move and up calls below do the same.
    recordPointer(ScriptAction::press, queue_.back().position);
}
void InputSystem::pointerMove(float x, float y) {
    queue_.push_back(RawEvent::pointer(RawKind::move, fromWindow(x, y)));
    recordPointer(ScriptAction::move, queue_.back().position);
}
void InputSystem::pointerUp(float x, float y) {
    queue_.push_back(RawEvent::pointer(RawKind::up, fromWindow(x, y)));
    recordPointer(ScriptAction::release, queue_.back().position);
}
void InputSystem::key(Key pressed) {
    queue_.push_back(RawEvent::pressed(pressed));
    ScriptEvent event;
    event.action = ScriptAction::key;
    event.key = pressed;
    record(std::move(event));
}
void InputSystem::gamepadButton(GamepadButton button) {
    queue_.push_back(RawEvent::pressed(button));
    // Recorded as what a script says for the same effect.
    ScriptEvent event;
    switch (button) {
        case GamepadButton::dpadLeft:
        case GamepadButton::dpadRight:
        case GamepadButton::dpadUp:
        case GamepadButton::dpadDown:
            event.action = ScriptAction::swipe;
            // The offset from dpadLeft is used as the swipe value, so the four d-pad buttons must
            // be consecutive and in the order of SwipeDirection.
            event.swipe = static_cast<SwipeDirection>(static_cast<int>(button) -
                                                      static_cast<int>(GamepadButton::dpadLeft));
            break;
        case GamepadButton::a:
            event.action = ScriptAction::doubleTap;
            break;
        case GamepadButton::b:
            event.action = ScriptAction::key;
            // B and Escape both set backPressed_, and a script can name only the key.
            event.key = Key::escape;
            break;
    }
    record(std::move(event));
}
void InputSystem::gamepadStick(float x, float y) {
    // The larger axis counts, not the length of the push: (0.4, 0.4) reaches 0.4 and gives no
    // swipe.
    const float reach = std::max(std::fabs(x), std::fabs(y));
    if (!stickArmed_) {
        // While disarmed, a reading can re-arm the stick but not swipe. Readings of 0.8, 0.4, 0.2
        // and 0.6 give a swipe, nothing, a re-arm and a second swipe.
        stickArmed_ = reach < kStickRest;
        return;
    }
    if (reach <= kStickPush)
        return;
    stickArmed_ = false;
    // An exact diagonal counts as vertical: (0.6, 0.6) is a push up.
    const GamepadButton as = std::fabs(x) > std::fabs(y)
                                 ? (x > 0 ? GamepadButton::dpadRight : GamepadButton::dpadLeft)
                                 : (y > 0 ? GamepadButton::dpadUp : GamepadButton::dpadDown);
    // Going through gamepadButton queues the push and records it as a swipe in one step.
    gamepadButton(as);
}
void InputSystem::textTyped(std::string_view utf8) {
    queue_.push_back(RawEvent::typed(utf8));
    if (recording_ && !warnedUnrecordable_) {
        warnedUnrecordable_ = true;
        Log::warning("input: typed text has no script form and is not recorded");
    }
}

void InputSystem::play(ScriptEvent event) {
    played_.push_back(std::move(event));
}

// ---- recording --------------------------------------------------------------------------------

void InputSystem::record(ScriptEvent event) {
    if (!recording_)
        return;
    // Fed between frames, or played at the start of one: either way it reaches this frame.
    event.frame = frame_;
    recorded_.push_back(std::move(event));
}

// The inverse of fromReference, so a recorded position does not depend on the screen size: x 480
// on a screen 960 wide is kept as 240.
void InputSystem::recordPointer(ScriptAction action, Vec2 screen) {
    ScriptEvent event;
    event.action = action;
    event.position = {screen.x * kReferenceWidth / static_cast<float>(screenWidth_),
                      screen.y * kReferenceHeight / static_cast<float>(screenHeight_)};
    record(std::move(event));
}

void InputSystem::playScript(InputScript script) {
    script_ = std::move(script);
    // Frames are not counted anew from here: events whose frame has already passed all play
    // together in the next beginFrame.
    scriptNext_ = 0;
    scriptReleases_.clear();
    scriptFaults_.clear();
}

// ---- frame ------------------------------------------------------------------------------------

bool InputSystem::hasPhase(const std::vector<PointerEvent>& events, PointerPhase phase) {
    return std::any_of(events.begin(), events.end(),
                       [phase](const PointerEvent& e) { return e.phase == phase; });
}

// Clears only what lasts one frame. down_, position_ and touchOwnedByUi_ stay, since a touch can
// span many frames.
void InputSystem::clearFrame() {
    gameEvents_.clear();
    uiEvents_.clear();
    swipes_.clear();
    doubleTaps_ = 0;
    backPressed_ = false;
    keys_.clear();
    typedText_.clear();
}

void InputSystem::beginFrame(World&) {
    clearFrame();
    // Script events join the queue behind whatever was fed since the last frame, and are applied
    // in this same frame.
    playScriptFrame();
    // Events fed while applying (none today) wait for the next frame.
    std::vector<RawEvent> pending;
    pending.swap(queue_);
    // An up emits its own hold, which this flag notes; a down after it starts a new touch that
    // needs another. Up then down in one frame gives hold, release, press, hold.
    bool heldThisFrame = false;
    for (const RawEvent& event : pending) {
        apply(event);
        heldThisFrame = heldThisFrame || event.kind == RawKind::up;
        if (event.kind == RawKind::down)
            heldThisFrame = false;
    }
    // Sent after the whole queue is applied, so several moves in one frame give a single hold at
    // the last position.
    if (down_ && !heldThisFrame)
        emit(PointerPhase::hold);
    // Must come last: scripts, due releases and recording above all need this frame's number.
    // Input fed after this point is recorded under the next frame, the one that will apply it.
    ++frame_;
}

// The list was chosen at the press, so a touch stays with its owner even when it slides on or off
// a UI element.
void InputSystem::emit(PointerPhase phase) {
    (touchOwnedByUi_ ? uiEvents_ : gameEvents_).push_back({phase, position_});
}

void InputSystem::apply(const RawEvent& event) {
    switch (event.kind) {
        case RawKind::down:
            if (down_)
                return;  // a second finger: only the first one is followed
            position_ = event.position;
            down_ = true;
            touchOwnedByUi_ = router_ != nullptr && router_->claimsPointer(position_);
            emit(PointerPhase::press);
            return;
        case RawKind::move:
            // Moves emit nothing themselves, but the position follows the pointer even when
            // nothing is pressed.
            position_ = event.position;
            return;
        case RawKind::up:
            // Without a press there is nothing to end, so readers get no release without one.
            if (!down_)
                return;
            position_ = event.position;
            // The hold carries the final position, so code that follows holds sees the last bit of
            // movement before the release.
            emit(PointerPhase::hold);
            emit(PointerPhase::release);
            down_ = false;
            return;
        case RawKind::key:
            applyKey(event.key);
            return;
        case RawKind::button:
            applyButton(event.button);
            return;
        case RawKind::text:
            typedText_ += event.text;
            return;
    }
}

void InputSystem::applyKey(Key pressed) {
    // Stored before any routing, so the UI sees each key, Escape included.
    keys_.push_back(pressed);
    // Tested before the keyboard claim, so back still works while a text field has focus.
    if (pressed == Key::escape) {
        backPressed_ = true;
        return;
    }
    if (router_ != nullptr && router_->claimsKeyboard())
        return;
    switch (pressed) {
        case Key::left:
        case Key::a:
            swipes_.push_back(SwipeDirection::left);
            return;
        case Key::right:
        case Key::d:
            swipes_.push_back(SwipeDirection::right);
            return;
        case Key::up:
        case Key::w:
        case Key::space:
            swipes_.push_back(SwipeDirection::up);
            return;
        case Key::down:
        case Key::s:
            swipes_.push_back(SwipeDirection::down);
            return;
        case Key::leftShift:
        case Key::tab:
            ++doubleTaps_;
            return;
        // Escape has already returned above; Enter and Backspace have no game meaning here and
        // reach readers through keys_ alone.
        case Key::escape:
        case Key::enter:
        case Key::backspace:
            return;
    }
}

// Unlike keys, buttons do not ask the router and add nothing to keys_.
void InputSystem::applyButton(GamepadButton button) {
    switch (button) {
        case GamepadButton::dpadLeft:
            swipes_.push_back(SwipeDirection::left);
            return;
        case GamepadButton::dpadRight:
            swipes_.push_back(SwipeDirection::right);
            return;
        case GamepadButton::dpadUp:
            swipes_.push_back(SwipeDirection::up);
            return;
        case GamepadButton::dpadDown:
            swipes_.push_back(SwipeDirection::down);
            return;
        case GamepadButton::a:
            ++doubleTaps_;
            return;
        case GamepadButton::b:
            backPressed_ = true;
            return;
    }
}

// ---- script -----------------------------------------------------------------------------------

void InputSystem::playScriptFrame() {
    // Releases of taps and clicks from the frame before come first, as a real finger lifts.
    scriptReleases_.takeDue(frame_,
                            [this](RawEvent release) { queue_.push_back(std::move(release)); });
    if (script_) {
        const std::vector<ScriptEvent>& events = script_->events;
        // Relies on the events being sorted by frame. scriptNext_ keeps its place between frames,
        // and `<=` also picks up events that are already late.
        for (; scriptNext_ < events.size() && events[scriptNext_].frame <= frame_; ++scriptNext_)
            playScriptEvent(events[scriptNext_]);
    }
    std::vector<ScriptEvent> played;
    // Swapped out first, so an event added by play() during the loop would wait for the next frame
    // instead of changing the list being walked.
    played.swap(played_);
    for (const ScriptEvent& e : played)
        playScriptEvent(e);
}

void InputSystem::playScriptEvent(const ScriptEvent& e) {
    // Records the action as written, so a tap stays one tap and its later release is not recorded
    // a second time.
    record(e);
    const Vec2 at = fromReference(e.position);
    auto pressAndLift = [&](Vec2 where) {
        queue_.push_back(RawEvent::pointer(RawKind::down, where));
        // A tap on frame 10 gives press and hold on that frame, then hold and release on frame 11.
        scriptReleases_.push(frame_ + 1, RawEvent::pointer(RawKind::up, where));
    };
    switch (e.action) {
        case ScriptAction::tap:
            pressAndLift(at);
            break;
        case ScriptAction::press:
            queue_.push_back(RawEvent::pointer(RawKind::down, at));
            break;
        case ScriptAction::move:
            queue_.push_back(RawEvent::pointer(RawKind::move, at));
            break;
        case ScriptAction::release:
            queue_.push_back(RawEvent::pointer(RawKind::up, at));
            break;
        case ScriptAction::swipe: {
            // Indexed by SwipeDirection, so the order must match. As arrow keys, scripted swipes
            // obey the router's keyboard claim.
            static constexpr Key kSwipeKeys[] = {Key::left, Key::right, Key::up, Key::down};
            queue_.push_back(RawEvent::pressed(kSwipeKeys[static_cast<int>(e.swipe)]));
            break;
        }
        case ScriptAction::doubleTap:
            queue_.push_back(RawEvent::pressed(Key::leftShift));
            break;
        case ScriptAction::key:
            queue_.push_back(RawEvent::pressed(e.key));
            break;
        case ScriptAction::click: {
            // Looked up when the event plays, not when the script is loaded, so the element must
            // be shown by then. The centre is already in screen pixels and skips fromReference.
            // Without a router, each click is a fault.
            const std::optional<Vec2> centre = router_ ? router_->locate(e.path) : std::nullopt;
            if (!centre) {
                // A fault is kept and logged, but the script goes on with its next event.
                scriptFaults_.push_back("input script line " + std::to_string(e.line) +
                                        ": no UI element is shown at \"" + e.path + "\"");
                Log::error(scriptFaults_.back());
                break;
            }
            pressAndLift(*centre);
            break;
        }
    }
}

}  // namespace tl
