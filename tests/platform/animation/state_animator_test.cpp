#include <gtest/gtest.h>

#include "support/animation_fixture.h"

namespace tl::test {
namespace {

constexpr const char* kClips = R"({"clips": [
  {"name": "hidden", "length": 0.25, "curves": [
     {"property": "AnimationProbe.level", "keys": [[0, 0]]}]},
  {"name": "open", "length": 0.5, "curves": [
     {"property": "AnimationProbe.level", "keys": [[0, 0], [0.5, 1]]},
     {"property": "scale", "keys": [[0, [0.5, 0.5, 1]], [0.5, [1, 1, 1]]]},
     {"property": "position", "keys": [[0, [0, -100, 0]], [0.5, [0, 0, 0]]]}]},
  {"name": "shown", "length": 1, "loop": true},
  {"name": "close", "length": 0.25, "events": [
     {"time": 0.25, "operation": "HideObject"}]}
]})";

constexpr const char* kDialog = R"({
  "clipFiles": ["animation/dialog_clips.json"],
  "entry": "Hidden",
  "states": [
    {"name": "Hidden", "clip": "hidden"},
    {"name": "Open", "clip": "open", "events": [
       {"time": 0, "operation": "Mark", "argument": "opening"}]},
    {"name": "Shown", "clip": "shown", "events": [
       {"time": 0.5, "operation": "Mark", "argument": "tick"}]},
    {"name": "Close", "clip": "close"},
    {"name": "Play", "speed": 2, "clip": "open"}],
  "transitions": [
    {"trigger": "TriOpen", "to": "Open"},
    {"from": "Open", "to": "Shown"},
    {"from": "Shown", "trigger": "TriClose", "to": "Close"},
    {"from": "Hidden", "trigger": "TriPlay", "to": "Play"},
    {"from": "Play", "to": "Hidden", "exitTime": 0.5}]
})";

class StateAnimatorTest : public AnimationTest {
  protected:
    void SetUp() override {
        AnimationTest::SetUp();
        write("animation/dialog_clips.json", kClips);
        write("animation/dialog.json", kDialog);
        dialog = &world.createObject("Dialog");
        probe = &dialog->addComponent<Probe>();
        animator = &animatorWith("animation/dialog.json", dialog);
    }
    GameObject* dialog = nullptr;
    Probe* probe = nullptr;
    StateAnimator* animator = nullptr;
};

TEST_F(StateAnimatorTest, TriggersAndExitTimesWalkTheDialogThroughItsStates) {
    EXPECT_EQ(animator->currentStateName(), "Hidden");
    run(2, 0.25f);
    EXPECT_EQ(animator->currentStateName(), "Hidden");  // no exit transition: it holds

    // Opening grows the panel, slides it up and fades it in (the probe's level stands for the
    // alpha of a UI group).
    animator->setTrigger("TriOpen");
    run(1, 0.25f);
    EXPECT_EQ(animator->currentStateName(), "Open");
    EXPECT_FLOAT_EQ(probe->level, 0.5f);
    EXPECT_EQ(dialog->transform().localScale(), (Vec3{0.75f, 0.75f, 1}));
    EXPECT_EQ(dialog->transform().localPosition(), (Vec3{0, -50, 0}));
    EXPECT_FALSE(animator->isTriggerSet("TriOpen"));

    run(1, 0.375f);  // ends "Open" and carries 0.125 s into "Shown"
    EXPECT_EQ(animator->currentStateName(), "Shown");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.125f);
    EXPECT_FLOAT_EQ(probe->level, 1);
    EXPECT_EQ(dialog->transform().localScale(), (Vec3{1, 1, 1}));

    animator->setTrigger("TriClose");
    run(1, 0.125f);
    EXPECT_EQ(animator->currentStateName(), "Close");
    run(2, 0.125f);  // the end event hides the dialog
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Mark:opening"});

    // Showing it again starts from the entry state.
    dialog->setActive(true);
    EXPECT_EQ(animator->currentStateName(), "Hidden");
    animator->setTrigger("TriOpen");
    run(1, 0.125f);
    EXPECT_EQ(animator->currentStateName(), "Open");
}

TEST_F(StateAnimatorTest, StateEventsFireOncePerLoopWithTheirArgument) {
    animator->play("Shown");
    run(10, 0.25f);  // two and a half loops
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Mark:tick", "Mark:tick", "Mark:tick"}));
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 2.5f);
}

TEST_F(StateAnimatorTest, PlayByNameSpeedAndEarlyExitTime) {
    EXPECT_FALSE(animator->play("Missing"));
    EXPECT_EQ(animator->currentStateName(), "Hidden");
    EXPECT_TRUE(animator->hasState("Play"));

    animator->setTrigger("TriPlay");
    run(1, 0.0625f);  // speed 2: a quarter of the clip
    EXPECT_EQ(animator->currentStateName(), "Play");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
    run(1, 0.0625f);  // exit time 0.5
    EXPECT_EQ(animator->currentStateName(), "Hidden");

    ASSERT_TRUE(animator->play("Open", 0.5f));
    EXPECT_TRUE(animator->isInState("Open"));
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
}

TEST_F(StateAnimatorTest, TriggersAreKeptUntilConsumedOrReset) {
    animator->setTrigger("TriClose");  // no way out of "Hidden" on it: kept
    run(2, 0.25f);
    EXPECT_TRUE(animator->isTriggerSet("TriClose"));
    animator->resetTrigger("TriClose");
    EXPECT_FALSE(animator->isTriggerSet("TriClose"));

    // A close requested while the dialog still opens closes it once it is open.
    animator->setTrigger("TriOpen");
    run(1, 0.25f);
    animator->setTrigger("TriClose");
    run(1, 0.125f);
    EXPECT_EQ(animator->currentStateName(), "Open");
    run(1, 0.25f);  // "Open" ends, "Shown" takes the waiting trigger at once
    EXPECT_EQ(animator->currentStateName(), "Close");
    EXPECT_FALSE(animator->isTriggerSet("TriClose"));

    animator->setTrigger("TriNothing");  // no transition uses it: dropped
    EXPECT_FALSE(animator->isTriggerSet("TriNothing"));

    // Operations by name reach the animator too (buttons and delayed calls use them).
    EXPECT_TRUE(dialog->callOperation("PlayState", "Hidden"));
    EXPECT_TRUE(dialog->callOperation("SetTrigger", "TriOpen"));
    run(1, 0.125f);
    EXPECT_EQ(animator->currentStateName(), "Open");
}

TEST_F(StateAnimatorTest, DisabledAnimatorStopsAndRestartsFromEntryWhenEnabled) {
    animator->play("Shown");
    run(1, 0.25f);
    animator->setEnabled(false);
    run(4, 0.25f);
    EXPECT_EQ(animator->currentStateName(), "Shown");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
    EXPECT_TRUE(probe->calls.empty());

    animator->setTrigger("TriOpen");  // set while disabled: waits for the enable
    animator->setEnabled(true);
    EXPECT_EQ(animator->currentStateName(), "Hidden");
    run(1, 0.125f);
    EXPECT_EQ(animator->currentStateName(), "Open");
}

TEST_F(StateAnimatorTest, RealTimeAnimatorsRunWhileTheTimeScaleIsZero) {
    GameObject& countdown = world.createObject("Countdown");
    const Probe& countdownProbe = countdown.addComponent<Probe>();
    StateAnimator& realTime = animatorWith("animation/dialog.json", &countdown);
    realTime.realTime = true;
    ClipPlayer& realPlayer = playerWith("animation/dialog_clips.json", &countdown);
    realPlayer.realTime = true;
    ClipPlayer& scaledPlayer = playerWith("animation/dialog_clips.json");
    realPlayer.play("shown");
    scaledPlayer.play("shown");
    realTime.play("Shown");
    animator->play("Shown");

    world.time().timeScale = 0;
    run(2, 0.25f);
    EXPECT_FLOAT_EQ(realTime.normalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(realPlayer.clip("shown")->time(), 0.5f);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
    EXPECT_FLOAT_EQ(scaledPlayer.clip("shown")->time(), 0);
    // Real-time events fire too; the scaled animator's do not.
    EXPECT_EQ(countdownProbe.calls, std::vector<std::string>{"Mark:tick"});
    EXPECT_TRUE(probe->calls.empty());
}

}  // namespace
}  // namespace tl::test
