// Lane changes and the one-place gesture queue: lanes at n x moveLeftRight, the exact end on the
// lane, the edge of the track, queued gestures and their replay, and moves outside a run.

#include <gtest/gtest.h>

#include <functional>

#include "support/runner_fixture.h"

namespace tl::test {
namespace {

using Lanes = RunnerFixture;

TEST_F(Lanes, ALaneChangeCoversTheLaneWidthAtItsSpeedAndEndsExactlyOnTheLane) {
    // At 2 units a second the 5 units to the next lane take 2.5 seconds, so one second of running
    // leaves the runner near x = -2.
    hero->speedMoveLeftRight = 1;  // the component's default: 2 units a second
    hero->MoveLeft(true);
    EXPECT_FALSE(hero->doneMoveLeftRight);
    // The target lane changes at the swipe itself, while numberLaneOld keeps the lane left behind
    // until the runner arrives.
    EXPECT_EQ(hero->numberLaneNew, -1);
    EXPECT_EQ(hero->sightCheckMove, -1);
    Run(1);
    EXPECT_NEAR(Position().x, -2, 0.05f);
    EXPECT_EQ(hero->numberLaneOld, 0);
    // The 3 units still to go take 1.5 seconds, inside the limit of 2.
    ASSERT_TRUE(RunUntil(2, [&] { return hero->doneMoveLeftRight; }));
    // Compared without a tolerance: the move has to finish on the lane coordinate itself, or small
    // errors would add up over many lane changes.
    EXPECT_EQ(Position().x, -5);
    EXPECT_EQ(Position().z, 0);
    EXPECT_EQ(hero->numberLaneOld, -1);
    EXPECT_EQ(hero->oldPointBefore.x, -5);
}

TEST_F(Lanes, TheLastStepThatOvershootsStillEndsOnTheLaneCoordinate) {
    hero->moveLeftRight = 4.9f;
    // Two steps reach 3.33 and the third would reach 5.0, past the lane at 4.9, so the last step
    // has to be cut short.
    hero->speedMoveLeftRight = 50;  // 100 units a second: 1.67 a frame
    hero->MoveRight(true);
    ASSERT_TRUE(RunUntil(1, [&] { return hero->doneMoveLeftRight; }));
    EXPECT_FLOAT_EQ(Position().x, 4.9f);
}

TEST_F(Lanes, ASecondSwipeDuringALaneChangeIsQueuedAndReplayedWhenItEnds) {
    hero->MoveLeft(true);
    Frames(2);
    hero->MoveLeft(true);
    // The queue stores a gesture as a number, 1 for left. The second swipe changes neither lane
    // while the first move is still running.
    EXPECT_EQ(hero->addMoreMove, 1);
    ASSERT_TRUE(RunUntil(1, [&] { return hero->numberLaneOld == -1; }));
    // From the middle lane: the replay runs at once, but never past the edge lane.
    EXPECT_EQ(hero->addMoreMove, 0);
    EXPECT_TRUE(hero->doneMoveLeftRight);
    EXPECT_EQ(hero->numberLaneNew, -1);

    hero->MoveRight(true);
    Frames(2);
    hero->MoveRight(true);
    // numberLaneOld becomes 1 only after both moves, -1 to 0 and then the replayed 0 to 1, so
    // waiting for it proves that the replay ran.
    ASSERT_TRUE(RunUntil(2, [&] { return hero->numberLaneOld == 1; }));
    EXPECT_EQ(Position().x, 5);
}

TEST_F(Lanes, ASwipeAskedWithoutQueueingIsDroppedWhileBusy) {
    hero->MoveLeft(true);
    // The argument says whether a busy runner may store the gesture. With false the swipe is lost
    // and the queue stays empty.
    hero->MoveRight(false);
    EXPECT_EQ(hero->addMoreMove, 0);
    hero->MoveUp(true);  // a lane change and a rise can run together
    EXPECT_FALSE(hero->doneJumpHero);
    EXPECT_FALSE(hero->doneMoveLeftRight);
}

TEST_F(Lanes, ALiveSwipeFromTheEdgeLaneHeadsForTheSideWallAndAReplayedOneIsDropped) {
    hero->MoveLeft(true);
    ASSERT_TRUE(RunUntil(1, [&] { return hero->doneMoveLeftRight; }));
    hero->MoveLeft(true);
    // A live swipe may leave the three lanes: target -2 lies at -2 x 5 = -10.
    EXPECT_EQ(hero->numberLaneNew, -2);
    ASSERT_TRUE(RunUntil(1, [&] { return hero->doneMoveLeftRight; }));
    EXPECT_EQ(Position().x, -10);

    // Puts the lane numbers back on the edge by hand, then replays a queued left swipe. The same
    // gesture that reached -2 live must now start no move and still empty the queue.
    hero->numberLaneOld = hero->numberLaneNew = -1;
    hero->addMoreMove = 1;
    hero->AutoControlLast();
    EXPECT_TRUE(hero->doneMoveLeftRight);
    EXPECT_EQ(hero->addMoreMove, 0);
}

TEST_F(Lanes, TheEdgeLaneHoldsDuringTheGuideTheBonusRoadAndFlights) {
    bool guide = false;
    // Pointers let one loop switch the local guide flag and the static Modules flags alike, one
    // condition at a time.
    bool* conditions[] = {&guide, &Modules::useBonus, &Modules::useJumper, &Modules::useRocket,
                          &Modules::useCable};
    for (bool* condition : conditions) {
        hero->numberLaneOld = hero->numberLaneNew = 1;
        *condition = true;
        // The guide is kept as a string, not a bool, so it is written again on each pass: "YES" on
        // the first, "NO" on the rest.
        Modules::gameGuide = guide ? "YES" : "NO";
        hero->MoveRight(true);
        EXPECT_TRUE(hero->doneMoveLeftRight);
        EXPECT_EQ(hero->numberLaneNew, 1);
        *condition = false;
    }
}

TEST_F(Lanes, MovesOutsideARunAreIgnoredAndNotQueued) {
    for (const StatusGame status : {StatusGame::menu, StatusGame::start, StatusGame::over}) {
        Modules::statusGame = status;
        hero->MoveLeft(true);
        hero->MoveUp(true);
        hero->MoveDown(true);
        hero->UseSkis();
        EXPECT_TRUE(hero->doneMoveLeftRight);
        EXPECT_TRUE(hero->doneJumpHero);
        EXPECT_FALSE(hero->isDown);
        EXPECT_FALSE(Modules::useSkis);
        EXPECT_EQ(hero->addMoreMove, 0);
    }
}

TEST_F(Lanes, ABounceBackBlocksLaneChangesJumpsAndRollsWhichAreQueued) {
    // Set by hand to stand for a bounce that has not ended.
    hero->doneBackHero = false;
    const struct {
        void (HeroController::*move)(bool);
        int queued;
    } moves[] = {{&HeroController::MoveLeft, 1},
                 {&HeroController::MoveRight, 2},
                 {&HeroController::MoveUp, 3},
                 {&HeroController::MoveDown, 4}};
    for (const auto& m : moves) {
        std::invoke(m.move, *hero, true);
        // The queue is not emptied between the calls, so each gesture also has to replace the one
        // before it, from 1 up to 4.
        EXPECT_EQ(hero->addMoreMove, m.queued);
    }
    EXPECT_TRUE(hero->doneMoveLeftRight);
    EXPECT_TRUE(hero->doneJumpHero);
    EXPECT_FALSE(hero->isDown);
}

TEST_F(Lanes, ALaneChangeDuringAPlainRiseKeepsTheJumpClip) {
    hero->MoveUp(true);
    Frames(2);
    // Two frames after the swipe the jump clip is current. Its name is kept as a copy to compare
    // after the lane change.
    const std::string jump = ClipNow();
    hero->MoveLeft(true);
    EXPECT_EQ(ClipNow(), jump);
    EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::jumpNormal);
}

TEST_F(Lanes, AFlightSnapsToTheLaneOfItsItemRoundingHalvesToEven) {
    const struct {
        float point;
        // The cases fit rounding the coordinate itself, not its share of the lane width: 1.5
        // becomes 2 and takes lane 1, while 1.4 becomes 1 and 0.5 becomes 0, both the middle lane.
        // Dividing by 5 first would turn 1.5 into 0.3 and lose the side lane.
        int lane;
    } cases[] = {{2.5f, 1}, {-2.5f, -1}, {1.5f, 1}, {-1.5f, -1}, {1.4f, 0},
                 {0.5f, 0}, {-0.5f, 0},  {5.0f, 1}, {-5.0f, -1}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        hero->SetLaneFollowItem(c.point);
        EXPECT_EQ(hero->numberLaneOld, c.lane);
        EXPECT_EQ(hero->numberLaneNew, c.lane);
        EXPECT_EQ(Position().x, static_cast<float>(c.lane) * 5);
        // The remembered point has to jump along with the runner, not keep the place from before
        // the snap.
        EXPECT_EQ(hero->oldPointBefore, Position());
    }
}

}  // namespace
}  // namespace tl::test
