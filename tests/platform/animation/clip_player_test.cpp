/*
 * Steps a clip player through frames of chosen length and checks clip times, fired events and
 * sampled poses. The clips are JSON text that the fixture writes to a file and the player then
 * loads. Events and the level curve land on a Probe on the player's own object, and the tests read
 * its calls and level back. Many steps are binary fractions such as 0.25, so that times add up
 * without rounding and ends are hit exactly.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>

#include "support/animation_fixture.h"

namespace tl::test {
namespace {

// Clips without "loop" play once. Curve targets are paths below the player's object, and a curve
// without a target acts on that object itself. Arm/Missing names a child that no test creates, so
// playing "wave" also shows that an unmatched target does not disturb the other curves. "run" has
// events at 0 and at its very end, the two places where a wrap could lose or double one.
constexpr const char* kClips = R"({"clips": [
  {"name": "run", "length": 1, "loop": true, "events": [
     {"time": 0, "operation": "Mark", "argument": "start"},
     {"time": 0.3, "operation": "Mark", "argument": "step"},
     {"time": 1, "operation": "Mark", "argument": "end"}]},
  {"name": "jump", "length": 0.5, "events": [
     {"time": 0.5, "operation": "Mark", "argument": "landed"}]},
  {"name": "kick", "length": 1, "events": [
     {"time": 0.25, "operation": "PlayClip", "argument": "jump"},
     {"time": 0.5, "operation": "Mark", "argument": "late"}]},
  {"name": "wave", "length": 1, "curves": [
     {"target": "Arm", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 0, 90]]]},
     {"target": "Arm/Hand", "property": "position", "interpolation": "smooth",
      "keys": [[0, [0, 0, 0]], [0.5, [0, 2, 0]], [1, [0, 0, 0]]]},
     {"target": "Arm/Missing", "property": "scale", "keys": [[0, [1, 1, 1]]]},
     {"property": "AnimationProbe.level", "keys": [[0, 0], [1, 10]]}]},
  {"name": "sway", "length": 1, "loop": true, "curves": [
     {"target": "Arm", "property": "rotation", "interpolation": "smooth", "keys": [
        [0.05, [0, 0, 30]], [0.25, [40, 0, 30]], [0.5, [0, -20, 30]], [0.8, [-35, 0, 30]],
        [0.9, [-0.0, 0, 30]]]},
     {"target": "Arm/Hand", "property": "position", "keys": [
        [0.1, [0, 1, 0]], [0.6, [0.5, 1.5, 0]], [0.9, [0, 1, 0.25]]]}]}
]})";

class ClipPlayerTest : public AnimationTest {
  protected:
    // The clip file has to be written before playerWith is given its path, and the model must
    // exist to receive both components.
    void SetUp() override {
        AnimationTest::SetUp();
        write("animation/clips.json", kClips);
        model = &world.createObject("Model");
        probe = &model->addComponent<Probe>();
        player = &playerWith("animation/clips.json", model);
    }
    GameObject* model = nullptr;
    Probe* probe = nullptr;
    ClipPlayer* player = nullptr;
};

// Only one clip plays at a time. Starting "jump" puts "run" back to 0 instead of pausing it at
// 0.25.
TEST_F(ClipPlayerTest, PlayStopsAndRewindsThePreviousClip) {
    ASSERT_TRUE(player->play("run"));
    run(1, 0.25f);
    EXPECT_FLOAT_EQ(player->clip("run")->time(), 0.25f);

    ASSERT_TRUE(player->play("jump"));
    EXPECT_FALSE(player->clip("run")->playing());
    EXPECT_FLOAT_EQ(player->clip("run")->time(), 0);
    EXPECT_TRUE(player->isPlaying("jump"));
    EXPECT_FALSE(player->isPlaying("run"));
    EXPECT_EQ(player->currentClipName(), "jump");
}

// "jump" lasts 0.5, so one step of 0.25 is a normalized time of 0.5 and the second lands on the
// end. The finished clip stays current at normalized time 1, and further frames do not fire its
// end event again. Playing it once more starts from 0.
TEST_F(ClipPlayerTest, OnceClipStopsAtItsEndAndRestartsWhenPlayedAgain) {
    player->play("jump");
    run(1, 0.25f);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->currentNormalizedTime(), 0.5f);

    run(1, 0.25f);  // reaches the end exactly
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->currentClipName(), "jump");
    EXPECT_FLOAT_EQ(player->currentNormalizedTime(), 1);
    run(3, 0.25f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Mark:landed"});

    ASSERT_TRUE(player->play("jump"));
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->clip("jump")->time(), 0);
}

// Speed, time and loop belong to the clip's state and can be set before it plays; play keeps the
// time that was set. At speed 2 a step of 0.25 moves the clip by 0.5: 0.25 becomes 0.75, then
// 1.25, which wraps to 0.25.
TEST_F(ClipPlayerTest, SpeedTimeAndLoopArePerClip) {
    ClipState& runState = *player->clip("run");
    EXPECT_FLOAT_EQ(runState.length(), 1);
    EXPECT_FLOAT_EQ(player->length("jump"), 0.5f);
    runState.setSpeed(2);
    runState.setTime(0.25f);
    player->play("run");
    run(1, 0.25f);
    EXPECT_FLOAT_EQ(runState.time(), 0.75f);
    run(1, 0.25f);  // wraps past the end and keeps playing
    EXPECT_FLOAT_EQ(runState.time(), 0.25f);
    EXPECT_TRUE(player->isPlaying("run"));

    player->play("run");  // already playing: continues
    EXPECT_FLOAT_EQ(runState.time(), 0.25f);

    runState.setLoop(false);  // a looping clip made once-played stops at its end
    // The first step reaches 0.75 and the second would reach 1.25, which without looping ends the
    // clip.
    run(2, 0.25f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(runState.speed(), 2);
}

// A refused play returns false and leaves the running clip alone, so callers need not check names
// first.
TEST_F(ClipPlayerTest, EmptyOrUnknownNamesChangeNothing) {
    player->play("run");
    EXPECT_FALSE(player->play(""));
    EXPECT_FALSE(player->play("fly"));
    EXPECT_EQ(player->clip("fly"), nullptr);
    EXPECT_TRUE(player->isPlaying("run"));
}

// The frame lengths to step through, and the full list of probe calls expected after the last of
// them.
struct EventCase {
    const char* name;
    std::vector<float> frames;
    std::vector<std::string> calls;
};

class ClipEvents : public ClipPlayerTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(ClipEvents, FireOncePerPass) {
    player->play("run");
    for (const float frame : GetParam().frames)
        world.step(frame);
    EXPECT_EQ(probe->calls, GetParam().calls);
}

// "run" is 1 long with events at 0, 0.3 and 1. Nine steps of 0.125 make 1.125, one pass and the
// start of the next. A single step of 2.5 covers two whole passes and half of a third, so it must
// give 3 + 3 + 2 calls in time order. The exact wrap must yield the end event once and the next
// start once.
INSTANTIATE_TEST_SUITE_P(
    Loop, ClipEvents,
    ::testing::Values(EventCase{"SmallSteps",
                                std::vector<float>(9, 0.125f),
                                {"Mark:start", "Mark:step", "Mark:end", "Mark:start"}},
                      EventCase{"FrameJumpsOverAnEvent", {0.5f}, {"Mark:start", "Mark:step"}},
                      EventCase{"ExactWrapThenNextPass",
                                {1.0f, 0.125f},
                                {"Mark:start", "Mark:step", "Mark:end", "Mark:start"}},
                      EventCase{"FrameSpansSeveralLoops",
                                {2.5f},
                                {"Mark:start", "Mark:step", "Mark:end", "Mark:start", "Mark:step",
                                 "Mark:end", "Mark:start", "Mark:step"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ClipPlayerTest, EventThatPlaysAnotherClipEndsThePass) {
    player->play("kick");
    run(1, 0.25f);
    EXPECT_TRUE(player->isPlaying("jump"));
    EXPECT_FLOAT_EQ(player->clip("kick")->time(), 0);
    run(1, 0.25f);
    EXPECT_TRUE(probe->calls.empty());  // "late" belonged to the stopped clip
    EXPECT_FLOAT_EQ(player->clip("jump")->time(), 0.25f);
}

// The children are created after the player but before play, and the names Arm and Hand must match
// the curve paths. Halfway through, the linear curves give 45 degrees and level 5.
TEST_F(ClipPlayerTest, CurvesPoseChildrenAndComponentFields) {
    GameObject& arm = world.createObject("Arm", model);
    GameObject& hand = world.createObject("Hand", &arm);
    player->play("wave");
    run(1, 0.5f);
    EXPECT_NEAR(arm.transform().localEulerAngles().z, 45, 1e-3);
    EXPECT_NEAR(hand.transform().localPosition().y, 2, 1e-5);
    EXPECT_FLOAT_EQ(probe->level, 5);

    run(1, 0.125f);  // smooth: eases out of the key at 0.5 instead of a straight line
    // Time 0.625 is a quarter of the way from the key at 0.5 to the one at 1. Smooth easing gives
    // 3 * 0.25^2 - 2 * 0.25^3 = 0.15625, so 1 - 0.15625 = 0.84375 of the height 2 is left; a
    // straight line would leave 0.75.
    EXPECT_NEAR(hand.transform().localPosition().y, 2 * 0.84375f, 1e-5);
    EXPECT_NEAR(arm.transform().localEulerAngles().z, 56.25f, 1e-3);
    EXPECT_FLOAT_EQ(probe->level, 6.25f);
}

// Bones keep the keys they last sampled between and the turns they last made; whichever way the
// time then moves, each bone must hold exactly the pose its curve gives at that time.
TEST_F(ClipPlayerTest, PosesAreExactlyTheCurvesWhereverTheTimeMoves) {
    GameObject& arm = world.createObject("Arm", model);
    GameObject& hand = world.createObject("Hand", &arm);
    ClipState& sway = *player->clip("sway");
    // The indexes follow the order of the curves in the "sway" JSON: the arm's rotation, then the
    // hand's position.
    const PoseCurve& turn = sway.clip().curves[0];
    const PoseCurve& reach = sway.clip().curves[1];
    // Compares bit patterns, because 0 and -0 are equal as floats and a wrong sign would otherwise
    // go unnoticed.
    const auto bits = [](Quat q) {
        return std::array{std::bit_cast<std::uint32_t>(q.x), std::bit_cast<std::uint32_t>(q.y),
                          std::bit_cast<std::uint32_t>(q.z), std::bit_cast<std::uint32_t>(q.w)};
    };
    const auto expectPose = [&](const char* when) {
        SCOPED_TRACE(when);
        const float time = sway.time();
        EXPECT_EQ(bits(arm.transform().localRotation()), bits(Quat::euler(turn.sample(time))))
            << "at " << time;
        EXPECT_EQ(hand.transform().localPosition(), reach.sample(time)) << "at " << time;
    };
    player->play("sway");
    // On past the keys and round the loop twice, from the last key's -0 to the first key's 0.
    for (int frame = 0; frame < 40; ++frame) {
        // Steps of 0.07 do not line up with the key times, so the samples fall at changing places
        // between keys.
        run(1, 0.07f);
        expectPose("playing on");
    }
    sway.setTime(0.3f);  // back into an earlier stretch of keys
    run(1, 0.01f);
    expectPose("set back");
    player->play("run");  // another clip and back: the bones are bound anew
    player->play("sway");
    // Set after play, because switching to "run" has rewound "sway" to 0.
    sway.setTime(0.95f);
    run(1, 0.02f);
    expectPose("played again");
    sway.setLoop(false);
    // From about 0.97 the second of these steps passes the end at 1, and the third must leave the
    // pose as it is.
    run(3, 0.02f);  // holds the last keys at the end
    EXPECT_FALSE(player->isPlaying());
    expectPose("at the end");
}

// Time spent disabled is not made up later: after one enabled step the clip is at 0.25, not 0.75.
// The play request itself survives.
TEST_F(ClipPlayerTest, DisabledPlayerStandsStill) {
    player->play("run");
    player->setEnabled(false);
    run(2, 0.25f);
    EXPECT_FLOAT_EQ(player->clip("run")->time(), 0);
    player->setEnabled(true);
    run(1, 0.25f);
    EXPECT_FLOAT_EQ(player->clip("run")->time(), 0.25f);
}

}  // namespace
}  // namespace tl::test
