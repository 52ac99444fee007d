// The chaser: the runner's path and state mirrored a fixed number of physics steps later, the
// approach and retreat between its near and far places with their sounds, out of sight on the
// bonus road, placed at once on a catch, and the clip it ends a run with.

#include <gtest/gtest.h>

#include <vector>

#include "platform/animation/clip_player.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/contact_fixture.h"

namespace tl::test {
namespace {

// What the chaser took from the runner in one physics step, read right after it.
struct StepRecord {
    StatusHero runner;
    float runnerHeight;
    StatusHero mirrored;
    float targetHeight;
    size_t queued;
};

// Reads the chaser's queue each physics step; made after the chaser, so it reads what the
// chaser recorded in the same step.
class StepProbe : public Component {
  public:
    static constexpr std::string_view kTypeName = "TestStepProbe";
    static void describe(TypeBuilder<StepProbe>&) {}
    const HeroController* hero = nullptr;
    const EnemyController* chaser = nullptr;
    std::vector<StepRecord> steps;

  protected:
    void onPhysicsStep() override {
        steps.push_back({hero->statusHero, hero->transform().position().y, chaser->mesRunAniNow,
                         chaser->pointNewEnemy.y, chaser->stepHero.size()});
    }
};

class Chaser : public ContactFixture {
  protected:
    bool Shown() const { return chaser->gameObject().child(0).activeSelf(); }
    float Z() const { return chaser->transform().position().z; }
    std::string ClipOfChaser() const { return std::string(chaser->aniEnemy->currentClipName()); }
};

TEST_F(Chaser, MirrorsAJumpInHeightAndStateExactlyTimeDelayFollowStepsLater) {
    StepProbe& probe = world.createObject("Probe").addComponent<StepProbe>();
    probe.hero = hero;
    probe.chaser = chaser;
    Run(0.5f);
    hero->MoveUp(true);
    Run(1.5f);

    const std::vector<StepRecord>& steps = probe.steps;
    const int delay = chaser->timeDelayFollow;
    size_t jumped = 0;
    while (jumped < steps.size() && steps[jumped].runner != StatusHero::jump)
        ++jumped;
    size_t mirrored = 0;
    while (mirrored < steps.size() && steps[mirrored].mirrored != StatusHero::jump)
        ++mirrored;
    ASSERT_LT(jumped, steps.size());
    EXPECT_EQ(static_cast<int>(mirrored - jumped), delay);

    float highest = 0;
    for (size_t i = static_cast<size_t>(delay); i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(steps[i].queued, static_cast<size_t>(delay));
        EXPECT_EQ(steps[i].mirrored, steps[i - static_cast<size_t>(delay)].runner);
        EXPECT_FLOAT_EQ(steps[i].targetHeight, steps[i - static_cast<size_t>(delay)].runnerHeight);
        highest = std::max(highest, steps[i].targetHeight);
    }
    EXPECT_GT(highest, 4.0f);
    // Back on the ground the chaser runs again; while it was up it played the jump clip.
    EXPECT_EQ(chaser->mesRunAniNow, StatusHero::run);
}

TEST_F(Chaser, PlaysTheJumpClipOnceTheMirroredStateJumps) {
    hero->MoveUp(true);
    ASSERT_TRUE(RunUntil(1, [&] { return chaser->mesRunAniNow == StatusHero::jump; }));
    Frames(1);
    EXPECT_EQ(ClipOfChaser(), chaser->aniJump);
}

TEST_F(Chaser, ApproachesOnAStumbleAndRetreatsOnTheRecoveryWithTheirSounds) {
    // The run starts with the chaser near; its first recovery step sends it far. (The one the
    // run's start scheduled is taken out, so only the stumble's own counts below.)
    hero->cancelInvoke("UpdateFarEnemy");
    Modules::distanceEnemy = 2;
    Frames(1);
    EXPECT_TRUE(Sounding("PoFar"));
    ASSERT_TRUE(RunUntil(3, [&] { return !Shown(); }));
    EXPECT_FLOAT_EQ(Z(), chaser->pointZFar);

    hero->ColliderObjectSlowSpeed();
    const double stumbled = world.time().time;
    EXPECT_EQ(Modules::distanceEnemy, 1);
    Frames(1);
    EXPECT_TRUE(Sounding("PoNear"));
    EXPECT_TRUE(Shown());
    ASSERT_TRUE(RunUntil(3, [&] { return !chaser->mesMoveNearFar; }));
    EXPECT_FLOAT_EQ(Z(), chaser->pointZNear);
    EXPECT_TRUE(Shown());

    // The recovery step, timeFarEnemy seconds after the stumble.
    RunUntil(10, [&] { return world.time().time >= stumbled + Modules::timeFarEnemy - 0.1; });
    EXPECT_EQ(Modules::distanceEnemy, 1);
    ASSERT_TRUE(RunUntil(1, [&] { return Modules::distanceEnemy == 2; }));
    Frames(1);
    EXPECT_TRUE(Sounding("PoFar"));
    ASSERT_TRUE(RunUntil(3, [&] { return !Shown(); }));
    EXPECT_FLOAT_EQ(Z(), chaser->pointZFar);
}

TEST_F(Chaser, MakesNoSoundWithoutPlayAudio) {
    chaser->playAudio = false;
    Modules::distanceEnemy = 2;
    Frames(1);
    EXPECT_FALSE(Sounding("PoFar"));
    RunUntil(3, [&] { return !chaser->mesMoveNearFar; });
    Modules::distanceEnemy = 1;
    Frames(1);
    EXPECT_FALSE(Sounding("PoNear"));
    EXPECT_TRUE(chaser->mesMoveNearFar);
}

TEST_F(Chaser, StaysOutOfSightOnTheBonusRoadEvenWhenItApproaches) {
    Modules::distanceEnemy = 2;
    RunUntil(3, [&] { return !Shown(); });
    Modules::useBonus = true;
    Modules::distanceEnemy = 1;
    Frames(1);
    RunUntil(3, [&] { return !chaser->mesMoveNearFar; });
    EXPECT_FLOAT_EQ(Z(), chaser->pointZNear);
    EXPECT_FALSE(Shown());
}

TEST_F(Chaser, ACatchPlacesItNearAtOnceAndItAttacks) {
    Modules::distanceEnemy = 2;
    RunUntil(3, [&] { return !Shown(); });
    Modules::distanceEnemy = 1;
    hero->ColliderObjectSlowSpeed();
    // No frame has passed: the catch put it there.
    EXPECT_EQ(Modules::distanceEnemy, 0);
    EXPECT_FLOAT_EQ(Z(), chaser->pointZNear);
    EXPECT_TRUE(Shown());
    Frames(1);
    EXPECT_EQ(ClipOfChaser(), chaser->aniAttack);
    EXPECT_TRUE(chaser->overGame);
    // A value of 0 never starts an approach or a retreat by itself.
    EXPECT_FALSE(chaser->mesMoveNearFar);
}

TEST_F(Chaser, AnyOtherCrashLeavesItStunnedAndItHeadsForTheRunnersLane) {
    Modules::distanceEnemy = 2;
    hero->SetLaneFollowItem(hero->moveLeftRight);
    hero->ColliderWithBarrier(TypeFalling::front);
    Frames(1);
    EXPECT_EQ(ClipOfChaser(), chaser->aniStan);
    Run(1);
    EXPECT_NEAR(chaser->transform().position().x, hero->GetOldPoint().x, 0.01f);
}

TEST_F(Chaser, ALongFrameCarriesItOntoItsTargetAndNeverPast) {
    hero->SetLaneFollowItem(hero->moveLeftRight);
    Run(1);
    const float target = chaser->pointNewEnemy.x;
    hero->SetLaneFollowItem(-hero->moveLeftRight);
    // A quarter of a second: 20 x frame time would be a factor of 5.
    world.step(0.25f);
    const float after = chaser->transform().position().x;
    EXPECT_FLOAT_EQ(after, chaser->pointNewEnemy.x);
    EXPECT_LT(chaser->pointNewEnemy.x, target);
}

TEST_F(Chaser, ARestartEmptiesTheQueueAndPlacesItAtItsLateralPoint) {
    Run(1);
    ASSERT_EQ(chaser->stepHero.size(), static_cast<size_t>(chaser->timeDelayFollow));
    chaser->ReStart(false);
    EXPECT_TRUE(chaser->stepHero.empty());
    EXPECT_TRUE(chaser->aniHero.empty());
    EXPECT_FLOAT_EQ(chaser->transform().position().x, chaser->pointX);
    EXPECT_EQ(ClipOfChaser(), chaser->aniRun);
}

}  // namespace
}  // namespace tl::test
