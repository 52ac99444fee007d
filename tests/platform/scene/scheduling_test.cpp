/*
 * Checks work that components put off: calls by name after a delay, and coroutines that wait for
 * seconds, frames or conditions. The fixture holds one world with one Recorder; a test schedules
 * something on it, run advances the world by equal steps, and recorder.count or the journal shows
 * what has run. With the default step of 0.02 s, five frames make 0.1 s. Delays and waits follow
 * the scaled clock except for WaitRealSeconds, so several tests stop or speed up time through
 * timeScale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/base/log.h"
#include "platform/scene/world.h"
#include "support/recorder.h"

namespace tl::test {
namespace {

class Scheduling : public ::testing::Test {
  protected:
    // Runs after the members are built, so it also removes the lines the recorder wrote when it
    // was added.
    void SetUp() override { journal().clear(); }
    void run(int frames, float seconds = 0.02f) {
        for (int i = 0; i < frames; ++i)
            world.step(seconds);
    }
    World world;
    // Built from world, which therefore has to be declared above it.
    Recorder& recorder = world.createObject("o").addComponent<Recorder>();
};

TEST_F(Scheduling, DelayedCallsFireOnceRepeatAndCancelByName) {
    // Delays sit between frame times so that float steps cannot move a call by a frame.
    recorder.invoke("Count", 0.09f);
    EXPECT_TRUE(recorder.isInvoking("Count"));
    // Four frames reach 0.08 s, short of the 0.09 s delay; the fifth reaches 0.1 s.
    run(4);
    EXPECT_EQ(recorder.count, 0);
    run(1);
    EXPECT_EQ(recorder.count, 1);
    EXPECT_FALSE(recorder.isInvoking("Count"));

    recorder.invokeRepeating("Count", 0.01f, 0.1f);
    run(26);  // after 0.01, 0.11, ... 0.51 s
    EXPECT_EQ(recorder.count, 1 + 6);
    recorder.cancelInvoke("Count");
    // Another 0.4 s, in which the repeat would have fired four more times.
    run(20);
    EXPECT_EQ(recorder.count, 7);

    recorder.invoke("Count", 0.05f);
    recorder.invoke("Say", 0.05f);
    // Without a name it drops every pending call of this component, here both.
    recorder.cancelInvoke();
    EXPECT_FALSE(recorder.isInvoking());
    run(10);
    EXPECT_EQ(recorder.count, 7);
}

TEST_F(Scheduling, DelayedCallsStandStillAtTimeScaleZero) {
    recorder.invoke("Count", 0.09f);
    world.time().timeScale = 0;
    // One second of real time, far beyond the delay, but no scaled time.
    run(50);
    EXPECT_EQ(recorder.count, 0);
    world.time().timeScale = 1;
    run(6);
    EXPECT_EQ(recorder.count, 1);
}

TEST_F(Scheduling, ACallOfADestroyedComponentNeverRuns) {
    recorder.invoke("Count", 0.02f);
    world.destroy(recorder.gameObject());
    run(5);
    // Looks in the journal rather than at count, because the recorder is gone by now. The search
    // is for one line, since destruction writes lines of its own.
    EXPECT_TRUE(std::none_of(journal().begin(), journal().end(),
                             [](const std::string& l) { return l == "r:Count"; }));
}

TEST_F(Scheduling, ANotANumberDelayRunsAtOnceAndHoldsNothingBack) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    recorder.invoke("Count", nan);
    // An ordinary call beside the NaN ones: it is due at 0.05 s and must have run within the six
    // frames, or 0.12 s.
    recorder.invoke("Say", 0.05f);
    recorder.invokeRepeating("Count", 0.01f, nan);
    run(1);
    EXPECT_EQ(recorder.count, 2);  // the NaN delay as none, the repeat's first call
    run(5);
    EXPECT_GE(recorder.count, 6);  // a NaN interval repeats every frame
    EXPECT_TRUE(std::any_of(journal().begin(), journal().end(),
                            [](const std::string& l) { return l == "r:Say "; }));
}

TEST_F(Scheduling, UnknownOperationsAreRefused) {
    // A misspelt delayed call stops a debug build; a release build logs it and goes on.
    EXPECT_DEBUG_DEATH(recorder.invoke("NoSuchOperation", 0), "code error");
    EXPECT_FALSE(recorder.isInvoking());
    EXPECT_TRUE(recorder.gameObject().callOperation("Say", "hello"));
    EXPECT_FALSE(recorder.gameObject().callOperation("Nope"));
    // The refused call wrote nothing, so the line of the good one is still the last.
    EXPECT_EQ(journal().back(), "r:Say hello");
}

// Counts once after the wait and once a frame later. It keeps a reference to the recorder, which
// has to live until the routine ends.
Routine waitThenCount(Recorder& r, bool realTime) {
    if (realTime) {
        co_await WaitRealSeconds{0.09f};
    } else {
        co_await WaitSeconds{0.09f};
    }
    r.Count();
    co_await WaitFrame{};
    r.Count();
}

TEST_F(Scheduling, RoutinesWaitScaledOrRealSeconds) {
    for (const bool realTime : {false, true}) {
        recorder.count = 0;
        world.time().timeScale = 0;
        recorder.startRoutine(waitThenCount(recorder, realTime));
        // Ten frames are 0.2 s of real time, enough for the real wait and the frame after it,
        // while the scaled wait has not moved.
        run(10);
        EXPECT_EQ(recorder.count, realTime ? 2 : 0) << realTime;
        world.time().timeScale = 1;
        // The scaled wait ends on the fifth frame at 0.1 s, and its second count needs one frame
        // more.
        run(5);
        EXPECT_EQ(recorder.count, realTime ? 2 : 1) << realTime;
        run(1);
        EXPECT_EQ(recorder.count, 2) << realTime;
    }
}

TEST_F(Scheduling, ARoutineWaitingNotANumberOfSecondsGoesOnNextFrame) {
    // Captures nothing: a coroutine keeps its parameters in its own frame, but captures stay in
    // the lambda object.
    auto routine = [](Recorder& r, bool realTime) -> Routine {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        if (realTime) {
            co_await WaitRealSeconds{nan};
        } else {
            co_await WaitSeconds{nan};
        }
        r.Count();
    };
    recorder.startRoutine(routine(recorder, false));
    recorder.startRoutine(routine(recorder, true));
    run(2);
    EXPECT_EQ(recorder.count, 2);
}

TEST_F(Scheduling, RoutinesWaitForConditionsAndEndWithTheirObject) {
    bool open = false;
    int after = 0;
    auto routine = [](bool& gate, int& counter) -> Routine {
        co_await WaitUntil{[&gate] { return gate; }};
        ++counter;
        co_await WaitSeconds{100};
        ++counter;
    };
    recorder.startRoutine(routine(open, after));
    run(3);
    EXPECT_EQ(after, 0);
    open = true;
    run(1);
    EXPECT_EQ(after, 1);
    // Switching the object off ends the routine, and switching it on again does not bring it back.
    recorder.gameObject().setActive(false);
    recorder.gameObject().setActive(true);
    world.time().timeScale = 100;
    // At scale 100 these frames make 200 scaled seconds, twice the remaining wait, so a surviving
    // routine would have counted again.
    run(100);
    EXPECT_EQ(after, 1);
}

TEST_F(Scheduling, ARoutineThatThrowsIsEndedAndLogged) {
    auto failing = []() -> Routine {
        // Puts the throw into a later step, so startRoutine still returns a valid, nonzero id.
        co_await WaitFrame{};
        throw std::runtime_error("boom");
    };
    std::string logged;
    const Log::Sink previous =
        Log::setSink([&](LogLevel, std::string_view line) { logged += line; });
    EXPECT_NE(recorder.startRoutine(failing()), 0u);
    run(3);
    // The sink writes to a local string, so the former one has to be back before the test ends.
    Log::setSink(previous);
    EXPECT_NE(logged.find("boom"), std::string::npos);
    // The world goes on running the object's other work.
    recorder.invoke("Count", 0);
    run(1);
    EXPECT_EQ(recorder.count, 1);
}

}  // namespace
}  // namespace tl::test
