// Jumps and rolls: the set-up for each situation, the rise that slows frame by frame, the hover
// at the top, the fall and the landing, rolls that lower the collision volume and restore it.

#include <gtest/gtest.h>

#include "platform/physics/body.h"
#include "platform/scene/object.h"
#include "support/runner_fixture.h"

namespace tl::test {
namespace {

using Jumps = RunnerFixture;

// Gives each speed field a different value, so that a jump using the wrong field shows up. The
// expected speedJump is twice the field, from 1 giving 2 up to 6 giving 12. No frames run between
// the rows, so the runner stays at its standing height throughout.
TEST_F(Jumps, EachSituationSetsUpItsOwnSpeedBodyFollowTimeAndHeight) {
    hero->speedJumpNormal = 1;
    hero->speedJumpPower = 2;
    hero->speedJumpJumper = 3;
    hero->speedJumpRocket = 4;
    hero->speedJumpCable = 5;
    hero->speedJumpBonus = 6;
    const float standing = Position().y;
    const struct {
        const char* situation;
        bool* flag;
        StatusGame status;
        float speedJump;
        bool kinematic;
        float timeLerpJump;
        float maxHeightJump;
    } cases[] = {
        {"plain", nullptr, StatusGame::play, 2, false, 1.0f, standing + 5},
        {"sneakers", &Modules::usePower, StatusGame::play, 4, false, 1.0f, standing + 7},
        {"trampoline", &Modules::useJumper, StatusGame::play, 6, true, 0.03f, 20},
        {"jetpack", &Modules::useRocket, StatusGame::play, 8, true, 0.02f, 20},
        {"hoverbike", &Modules::useCable, StatusGame::play, 10, true, 0.02f, 20},
        {"bonus road", nullptr, StatusGame::bonusEffect, 12, true, 0.02f, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        if (c.flag)
            *c.flag = true;
        Modules::statusGame = c.status;
        // Set for every row; the bonus road's take-off is the one that must clear it.
        Modules::startBonusRoad = true;
        hero->JumpHero();
        EXPECT_FLOAT_EQ(hero->speedJump, c.speedJump);
        EXPECT_EQ(hero->body()->isKinematic(), c.kinematic);
        EXPECT_FLOAT_EQ(hero->timeLerpJump, c.timeLerpJump);
        EXPECT_FLOAT_EQ(hero->maxHeightJump, c.maxHeightJump);
        EXPECT_FALSE(hero->doneJumpHero);
        EXPECT_TRUE(hero->mesStartJump);
        EXPECT_FALSE(hero->body()->useGravity());
        EXPECT_FLOAT_EQ(hero->timeBeginJump, 1.0f);
        EXPECT_EQ(Modules::startBonusRoad, c.status != StatusGame::bonusEffect);
        // Cleared by hand, because otherwise this situation would still be active in the next row.
        if (c.flag)
            *c.flag = false;
    }
}

TEST_F(Jumps, ASneakerJumpUnderALowCeilingIsAPlainJumpWithTheSneakerClip) {
    Modules::usePower = true;
    const float standing = Position().y;
    // Take-off + 7 + 3.6 is the room a sneaker jump needs above the runner.
    for (const auto& [ceiling, height] : {std::pair{10.0f, 5.0f}, std::pair{11.0f, 7.0f}}) {
        // The block is 1 thick, so raising its centre by 0.5 puts its underside exactly at the
        // ceiling height.
        GameObject& roof = Block("Roof", "MCG-Barrier", {0, ceiling + 0.5f, 0}, {4, 1, 4});
        hero->MoveUp(true);
        EXPECT_FLOAT_EQ(hero->maxHeightJump, standing + height) << ceiling;
        EXPECT_EQ(ClipNow(), "jumpPower");
        world.destroy(roof);
        // No frame runs, so the jump is never finished. Without this reset the second MoveUp would
        // be stored as a follow-up move instead of setting up a new jump.
        hero->doneJumpHero = true;
        hero->mesAniRunNow = TypeAniRun::runNormal;
    }
}

// Follows one jump through its phases: mesStartJump is true during the rise and the hover,
// checkFalling takes over for the fall, and the landing clears it and returns the runner to
// running.
TEST_F(Jumps, AJumpRisesSlowingDownHoversAtTheTopFallsAndLandsOnItsGround) {
    const float standing = Position().y;
    hero->MoveUp(true);
    EXPECT_EQ(hero->statusHero, StatusHero::jump);
    EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::jumpNormal);
    Frames(1);
    const float first = Position().y - standing;
    Frames(29);
    const float later = Position().y;
    Frames(1);
    EXPECT_LT(Position().y - later, first);  // a later frame rises less
    // timeBeginJump starts at 1 and grows by 0.01 a frame, so the 31 frames run so far give 1.31.
    EXPECT_FLOAT_EQ(hero->timeBeginJump, 1.31f);

    ASSERT_TRUE(RunUntil(2, [&] { return !hero->mesStartJump; }));
    EXPECT_TRUE(hero->checkFalling);
    EXPECT_NEAR(hero->countTimeFallNormal, 0.2f, 1.5f * kFrame);
    ASSERT_TRUE(RunUntil(3, [&] { return hero->statusHero == StatusHero::run; }));
    EXPECT_NEAR(Position().y, standing, 0.02f);
    EXPECT_TRUE(hero->doneJumpHero);
    EXPECT_FALSE(hero->checkFalling);
    EXPECT_EQ(ClipNow(), "runNormal");
}

// The 0.2 s hover of a plain jump is added to the others: sneakers stay up for 0.3 + 0.2 = 0.5 s
// and the trampoline for 2.0 + 0.2 = 2.2 s.
TEST_F(Jumps, TheHoverAtTheTopLastsItsTimeForTheTrampolineSneakersAndEveryJump) {
    const struct {
        const char* situation;
        bool* flag;
        float hover;
    } cases[] = {{"plain", nullptr, 0.2f},
                 {"sneakers", &Modules::usePower, 0.3f + 0.2f},
                 {"trampoline", &Modules::useJumper, 2.0f + 0.2f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        if (c.flag)
            *c.flag = true;
        hero->JumpHero();
        ASSERT_TRUE(RunUntil(5, [&] { return Position().y >= hero->maxHeightJump; }));
        int frames = 0;
        // Counts frames from reaching the top until the rise is over. The limit of 600 keeps the
        // loop from running forever if the hover never ends.
        while (hero->mesStartJump && frames < 600) {
            Frames(1);
            ++frames;
        }
        EXPECT_NEAR(frames * kFrame, c.hover, 2.5f * kFrame);
        // The landing must be complete before the next row, or its JumpHero would start in
        // mid-air.
        ASSERT_TRUE(RunUntil(5, [&] { return hero->doneJumpHero; }));
        if (c.flag)
            *c.flag = false;
    }
    // The trampoline ended at the top of its jump, with its end-of-flight clip.
    EXPECT_FALSE(Modules::useJumper);
}

// A second jump during the rise is stored as 3 in addMoreMove. The landing uses it up and starts a
// new rise, so doneJumpHero is already false again when the fall has ended.
TEST_F(Jumps, AJumpAskedDuringARiseIsReplayedOnLanding) {
    hero->MoveUp(true);
    Frames(5);
    hero->MoveUp(true);
    EXPECT_EQ(hero->addMoreMove, 3);
    ASSERT_TRUE(RunUntil(3, [&] { return hero->checkFalling; }));
    ASSERT_TRUE(RunUntil(3, [&] { return !hero->checkFalling; }));
    // Landed and off again at once.
    EXPECT_FALSE(hero->doneJumpHero);
    EXPECT_TRUE(hero->mesStartJump);
    EXPECT_EQ(hero->addMoreMove, 0);
}

TEST_F(Jumps, AJumpAskedDuringATrampolineFlightWaitsUntilTheTrampolineHasEnded) {
    Modules::useJumper = true;
    hero->MoveUp(true);
    // With the trampoline flag set, the jump is only stored, even though the runner hasn't taken
    // off yet.
    EXPECT_EQ(hero->addMoreMove, 3);
    hero->JumpHero();
    // Stored again after the take-off, so that a jump is surely waiting during the flight whatever
    // JumpHero did to the earlier one.
    hero->addMoreMove = 3;
    ASSERT_TRUE(RunUntil(6, [&] { return !Modules::useJumper; }));
    // The stored jump is released only after useJumper has gone false, and it starts an ordinary
    // rise.
    ASSERT_TRUE(RunUntil(3, [&] { return hero->addMoreMove == 0; }));
    EXPECT_TRUE(hero->mesStartJump);
}

// Height and vertical offset are halved together, so the volume comes down instead of shrinking
// around its old centre. The width stays as it was.
TEST_F(Jumps, ARollHalvesTheCollisionVolumeAndItsEndRestoresIt) {
    const Vec3 scale = hero->myCollider->transform().localScale();
    const Vec3 point = hero->myCollider->transform().localPosition();
    EXPECT_FLOAT_EQ(hero->originScaleY, scale.y);
    EXPECT_FLOAT_EQ(hero->originPointY, point.y);
    hero->MoveDown(true);
    EXPECT_TRUE(hero->isDown);
    EXPECT_EQ(ClipNow(), "downNormal");
    EXPECT_FLOAT_EQ(hero->myCollider->transform().localScale().y, scale.y * 0.5f);
    EXPECT_FLOAT_EQ(hero->myCollider->transform().localPosition().y, point.y * 0.5f);
    EXPECT_FLOAT_EQ(hero->myCollider->transform().localScale().x, scale.x);
    hero->MoveDown(true);
    EXPECT_EQ(hero->addMoreMove, 4);  // a roll during a roll waits
    // Drops the stored roll. Otherwise it would follow as soon as the first one ended and lower
    // the volume again before the check.
    hero->addMoreMove = 0;
    ASSERT_TRUE(RunUntil(2, [&] { return !hero->isDown; }));
    // Compared exactly, not within a tolerance: the end of a roll must bring back the original
    // values, so that repeated rolls can't change the volume bit by bit.
    EXPECT_EQ(hero->myCollider->transform().localScale(), scale);
    EXPECT_EQ(hero->myCollider->transform().localPosition(), point);
}

// Ten frames into the rise, the roll does in one call what the end of a jump normally does: it
// stops the rise and gives the body back to gravity. The downward speed is read before another
// frame runs, so gravity hasn't added to it yet.
TEST_F(Jumps, ARollInTheAirEndsTheRiseAndDropsTheRunnerAtOnce) {
    hero->MoveUp(true);
    Frames(10);
    hero->MoveDown(true);
    EXPECT_FALSE(hero->mesStartJump);
    EXPECT_TRUE(hero->doneJumpHero);
    EXPECT_FALSE(hero->body()->isKinematic());
    EXPECT_TRUE(hero->body()->useGravity());
    EXPECT_FLOAT_EQ(hero->body()->velocity().y, -20 * Modules::speedGame * hero->numSpeedAct);
}

// No frame passes between the two moves, so the roll is ended by the lane change call itself and
// not by its own timing.
TEST_F(Jumps, ALaneChangeEndsARollAndRestoresTheVolume) {
    hero->MoveDown(true);
    hero->MoveLeft(true);
    EXPECT_FALSE(hero->isDown);
    EXPECT_FLOAT_EQ(hero->myCollider->transform().localScale().y, hero->originScaleY);
}

}  // namespace
}  // namespace tl::test
