// Input from the front end and from scripts: the touch phases, keys and gamepad as swipes,
// the back key, routing to the UI, and the script's errors.

#include "platform/input/input_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/world.h"

namespace tl {
namespace {

// Each test gets a new world with one input system in it. Input fed between two calls of frame()
// is taken up by the next step, and the tests then read the result of that step.
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override { input = &world.addSystem<InputSystem>(); }
    void frame() { world.step(1.0f / 60); }
    // A failed ASSERT leaves just this helper, not the calling test, but it does keep an empty
    // script from being dereferenced.
    void play(std::string_view text) {
        InputScriptResult parsed = parseInputScript(text, "test");
        ASSERT_TRUE(parsed.script) << parsed.error;
        input->playScript(std::move(*parsed.script));
    }
    // Holds the game's share of the pointer events; those routed to the UI are listed separately.
    std::vector<PointerPhase> phases() const {
        std::vector<PointerPhase> out;
        for (const PointerEvent& e : input->pointerEvents())
            out.push_back(e.phase);
        return out;
    }

    World world;
    // Points into the world, so it is valid as long as the fixture is.
    InputSystem* input = nullptr;
};

// Claims the left half of the screen, like a panel of buttons.
class LeftHalfRouter : public InputRouter {
  public:
    // Positions arrive in reference pixels, 480 wide, so 240 is the middle; a point exactly on it
    // belongs to the game.
    bool claimsPointer(Vec2 p) override { return p.x < 240; }
    bool claimsKeyboard() const override { return typing; }
    // An empty result means that nothing has this path, which a script's click reports as a fault.
    std::optional<Vec2> locate(std::string_view path) override {
        return path == "Panel/Button" ? std::optional<Vec2>(Vec2{100, 100}) : std::nullopt;
    }
    bool typing = false;
};

using P = PointerPhase;

TEST_F(InputTest, ATouchIsPressThenAHoldEveryFrameThenRelease) {
    input->pointerDown(300, 700);  // window coordinates: y down from the top
    frame();
    EXPECT_EQ(phases(), (std::vector<P>{P::press, P::hold}));
    // Window y counts down from the top and game y up from the bottom of an 800 high screen: 800 -
    // 700 = 100.
    EXPECT_EQ(input->pointerPosition(), (Vec2{300, 100}));
    frame();  // no movement: still a hold
    EXPECT_EQ(phases(), (std::vector<P>{P::hold}));
    input->pointerMove(320, 650);
    // The move and the lift both fall before the next frame, so that frame gives one hold and one
    // release, and the position is already that of the lift: 800 - 640 = 160.
    input->pointerUp(330, 640);
    frame();
    EXPECT_EQ(phases(), (std::vector<P>{P::hold, P::release}));
    EXPECT_EQ(input->pointerPosition(), (Vec2{330, 160}));
    frame();
    EXPECT_TRUE(phases().empty());
    // A second finger while one is down changes nothing: the first is followed.
    input->pointerDown(100, 700);
    input->pointerDown(400, 100);
    frame();
    // The second finger would have given (400, 700).
    EXPECT_EQ(input->pointerPosition(), (Vec2{100, 100}));
    EXPECT_EQ(phases(), (std::vector<P>{P::press, P::hold}));
}

TEST_F(InputTest, KeysAndGamepadGiveSwipesDoubleTapsAndTheBackKey) {
    // An empty swipe means the key must give none; the two flags are compared for every key, so a
    // key that did two things at once would fail.
    const struct {
        Key key;
        std::optional<SwipeDirection> swipe;
        bool doubleTap, back;
    } keys[] = {
        {Key::left, SwipeDirection::left, false, false},
        {Key::a, SwipeDirection::left, false, false},
        {Key::right, SwipeDirection::right, false, false},
        {Key::d, SwipeDirection::right, false, false},
        {Key::up, SwipeDirection::up, false, false},
        {Key::w, SwipeDirection::up, false, false},
        {Key::space, SwipeDirection::up, false, false},
        {Key::down, SwipeDirection::down, false, false},
        {Key::s, SwipeDirection::down, false, false},
        {Key::leftShift, std::nullopt, true, false},
        {Key::escape, std::nullopt, false, true},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(static_cast<int>(k.key));
        input->key(k.key);
        frame();
        // Stops the test before the first entry of an empty list is read below.
        ASSERT_EQ(input->swipes().size(), k.swipe ? 1u : 0u);
        if (k.swipe) {
            EXPECT_EQ(input->swipes()[0], *k.swipe);
        }
        EXPECT_EQ(input->doubleTapped(), k.doubleTap);
        EXPECT_EQ(input->backPressed(), k.back);
        frame();  // each lasts one frame
        EXPECT_TRUE(input->swipes().empty());
        EXPECT_FALSE(input->backPressed());
    }
    // One stick push is one swipe, however long it is held; back to rest re-arms it.
    input->gamepadStick(0.9f, 0.1f);
    // Still pushed the same way, so this must not count as a second swipe.
    input->gamepadStick(1.0f, 0.0f);
    frame();
    ASSERT_EQ(input->swipes().size(), 1u);
    EXPECT_EQ(input->swipes()[0], SwipeDirection::right);
    input->gamepadStick(0.0f, 0.0f);
    // The rest position counts although no frame ran between the two calls. Stick y points up, so
    // -0.8 is a swipe down.
    input->gamepadStick(0.0f, -0.8f);
    frame();
    ASSERT_EQ(input->swipes().size(), 1u);
    EXPECT_EQ(input->swipes()[0], SwipeDirection::down);
    input->gamepadButton(GamepadButton::b);
    frame();
    EXPECT_TRUE(input->backPressed());
}

TEST_F(InputTest, TouchesOnTheUiAreNotSeenByTheGame) {
    LeftHalfRouter router;
    // The input system keeps this pointer while the router is a local that dies before the
    // fixture's world, so the router is taken out again at the end of the test.
    input->setRouter(&router);
    input->pointerDown(100, 400);
    frame();
    EXPECT_TRUE(phases().empty());
    // The UI receives two events, as many as the press and hold the game gets for a touch of its
    // own.
    EXPECT_EQ(input->uiPointerEvents().size(), 2u);
    // The touch stays the UI's when it moves over the game's half.
    input->pointerMove(400, 400);
    input->pointerUp(400, 400);
    frame();
    EXPECT_TRUE(phases().empty());
    // A new touch is routed afresh, and this one starts at x 400, in the game's half.
    input->pointerDown(400, 400);
    frame();
    EXPECT_EQ(phases(), (std::vector<P>{P::press, P::hold}));
    EXPECT_TRUE(input->uiPointerEvents().empty());
    // While a text field types, keys make no swipes, but back still reaches the game.
    router.typing = true;
    input->key(Key::left);
    input->key(Key::escape);
    frame();
    EXPECT_TRUE(input->swipes().empty());
    EXPECT_TRUE(input->backPressed());
    // The raw key list still holds both keys, whoever they were meant for.
    EXPECT_EQ(input->keys().size(), 2u);
    input->setRouter(nullptr);
}

TEST_F(InputTest, ScriptEventsArriveOnTheirFrames) {
    LeftHalfRouter router;
    input->setRouter(&router);
    // The lines are not in frame order: "4 key back" comes first, yet it must wait for its own
    // frame. A comment may fill a line or follow an event.
    play(
        "# a comment line\n"
        "4 key back\n"
        "1 tap 360 400   # the game's half, reference pixels\n"
        "2 swipe left\n"
        "3 doubletap\n"
        "5 click Panel/Button\n"
        "7 click Panel/Missing\n");
    // One entry for each frame, counted from 0. A tap or a click is pressed on its own frame and
    // lifted on the next, so the tap of frame 1 releases together with the swipe of frame 2, and
    // the click of frame 5 reaches the UI on frames 5 and 6.
    std::vector<std::string> seen;
    for (int f = 0; f < 9; ++f) {
        frame();
        std::string s;
        if (input->pointerPressed())
            s += "press ";
        if (input->pointerReleased())
            s += "release ";
        if (!input->uiPointerEvents().empty())
            s += "ui ";
        if (!input->swipes().empty())
            s += "swipe ";
        if (input->doubleTapped())
            s += "double ";
        if (input->backPressed())
            s += "back ";
        seen.push_back(s);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", "press ", "release swipe ", "double ", "back ",
                                              "ui ", "ui ", "", ""}));
    ASSERT_EQ(input->scriptFaults().size(), 1u);
    // The missing path is on the seventh line of the script, with the comment line counted; it
    // gives a fault and no touch, so frame 7 stays empty.
    EXPECT_NE(input->scriptFaults()[0].find("line 7"), std::string::npos);
    input->setRouter(nullptr);
}

TEST_F(InputTest, TwoHundredThousandTapsInOneFrameAreOneTouch) {
    std::string script;
    // All these taps fall due on frame 1, and after the first the others land while a finger is
    // already down. The number is large so that work growing with its square, here 40,000,000,000
    // steps, would show as a test that does not finish in reasonable time.
    for (int i = 0; i < 200'000; ++i)
        script += "1 tap 240 400\n";
    play(script);
    std::vector<std::vector<P>> seen;
    for (int f = 0; f < 4; ++f) {
        frame();
        seen.push_back(phases());
    }
    // Only the first finger is followed; its lift comes on the next frame.
    EXPECT_EQ(seen,
              (std::vector<std::vector<P>>{{}, {P::press, P::hold}, {P::hold, P::release}, {}}));
}

// What the game sees of the input in a frame, positions included.
std::string Seen(const InputSystem& input) {
    std::string s;
    for (const PointerEvent& e : input.pointerEvents()) {
        // std::to_string writes six decimals, so two positions match when they agree to that
        // precision.
        s += std::to_string(static_cast<int>(e.phase)) + "@" + std::to_string(e.position.x) + "," +
             std::to_string(e.position.y) + " ";
    }
    // The swipe's enum value is the index into the names, so the two must stay in the same order.
    for (const SwipeDirection d : input.swipes())
        s += std::string(kSwipeNames[static_cast<size_t>(d)]) + " ";
    if (input.doubleTapped())
        s += "double ";
    if (input.backPressed())
        s += "back ";
    return s;
}

TEST(InputRecording, WhatWasFedOrPlayedReplaysFromItsScriptFormToTheSameFrames) {
    // A screen twice the reference size: recorded positions are reference pixels.
    World live;
    InputSystem& fed = live.addSystem<InputSystem>();
    fed.setScreenSize(960, 1600);
    // Recording starts before the script and the first touch, so that both are caught.
    fed.startRecording();
    InputScriptResult parsed = parseInputScript("2 tap 100.25 200\n5 swipe up\n", "test");
    ASSERT_TRUE(parsed.script);
    fed.playScript(std::move(*parsed.script));
    std::vector<std::string> seen;
    // Both worlds write to the same list, which is emptied between the live run and the replay.
    const auto frame = [&](World& world, const InputSystem& input) {
        world.step(1.0f / 60);
        seen.push_back(Seen(input));
    };
    fed.pointerDown(333, 1000);
    frame(live, fed);
    fed.pointerMove(301.5f, 999);
    fed.pointerUp(300, 998);
    fed.key(Key::left);
    frame(live, fed);
    frame(live, fed);
    fed.gamepadButton(GamepadButton::dpadRight);
    fed.gamepadButton(GamepadButton::a);
    fed.gamepadButton(GamepadButton::b);
    // A single event handed over in code, the third way in besides live input and a whole script;
    // it must be recorded too.
    ScriptEvent bot;
    bot.action = ScriptAction::doubleTap;
    fed.play(bot);
    // Three frames have run, so these are frames 3 to 6, which takes in the lift of the tap from
    // frame 2 and the swipe on frame 5.
    for (int i = 0; i < 4; ++i)
        frame(live, fed);
    // Keeps the live frames and leaves the list empty for the replay.
    const std::vector<std::string> original = std::exchange(seen, {});

    std::string script;
    // The events go through their text form and the parser again, so anything the format lost
    // would change the replayed frames.
    for (const ScriptEvent& e : fed.recorded())
        script += formatScriptEvent(e) + "\n";
    World again;
    InputSystem& replayed = again.addSystem<InputSystem>();
    // The replay uses the same screen size as the live run.
    replayed.setScreenSize(960, 1600);
    InputScriptResult back = parseInputScript(script, "recording");
    ASSERT_TRUE(back.script) << back.error << "\n" << script;
    replayed.playScript(std::move(*back.script));
    // As many frames as the live run had, since the two lists are compared whole.
    for (size_t i = 0; i < original.size(); ++i)
        frame(again, replayed);
    EXPECT_EQ(seen, original) << script;
    // The first touch at window (333, 1000) is written in reference pixels: 333 / 2 = 166.5 and
    // (1600 - 1000) / 2 = 300.
    EXPECT_NE(script.find("0 press 166.5 300"), std::string::npos) << script;
}

TEST(InputScript, BadLinesNameTheSourceAndTheLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"x tap 1 2", "test:1: \"x\" is not a frame number"},
        {"1 swipe left\n2 tap 1", "test:2: expected \"FRAME ACTION X Y\""},
        {"1", "test:1: an action is missing after the frame"},
        {"1 tap 1 y", "test:1: coordinates must be numbers"},
        {"\n\n3 swipe sideways", "test:3: unknown swipe direction \"sideways\""},
        {"1 key f1", "test:1: unknown key \"f1\""},
        {"1 jump", "test:1: unknown action \"jump\""},
        {"1 click", "test:1: expected \"FRAME click PATH\""},
        {"-1 tap 1 2", "test:1: \"-1\" is not a frame number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const InputScriptResult result = parseInputScript(c.text, "test");
        // One bad line refuses the whole script, even when the lines before it are good, as in the
        // second case.
        EXPECT_FALSE(result.script);
        EXPECT_EQ(result.error, c.error);
    }
    // A file that cannot be read comes back as an error with its path, in the same form as a parse
    // error.
    const InputScriptResult missing = loadInputScript("/nonexistent/input.txt");
    EXPECT_FALSE(missing.script);
    EXPECT_NE(missing.error.find("/nonexistent/input.txt"), std::string::npos);
}

}  // namespace
}  // namespace tl
