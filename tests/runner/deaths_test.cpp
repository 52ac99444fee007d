// How a run is lost and what softens it: each death kind's state, clip and save-me delay, the
// cracked screen, the stumble counter with the chaser, the bounce-back's barrier test, the
// hoverboard's sweep of the track, and what a crash cancels.

#include <gtest/gtest.h>

#include "platform/physics/body.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/contact_fixture.h"
#include "track/BarrierController.h"

namespace tl::test {
namespace {

using Deaths = ContactFixture;

// Runs one crash per row on the same runner and checks the state and clip right after the call,
// before another frame passes. The save-me offer is then bracketed in time: for a delay of 2.0 it
// must still be hidden at 1.9 s and be showing at 2.1 s.
TEST_F(Deaths, EachKindHasItsStateClipAndSaveMeDelay) {
    const struct {
        TypeFalling kind;
        StatusHero status;
        const char* clip;
        float saveMeAfter;
    } cases[] = {
        {TypeFalling::backScene, StatusHero::fallB, "dieBackScene", 2.0f},
        {TypeFalling::back, StatusHero::fallA, "dieBack", 1.0f},
        {TypeFalling::front, StatusHero::fallA, "dieFront", 1.0f},
        {TypeFalling::policeCatch, StatusHero::fallC, "dieCatch", 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // The row before ended with the run over and the offer on screen, so both are put back by
        // hand. The counter starts at 2 so that the catch row can show it falling to 0.
        Modules::statusGame = StatusGame::play;
        Modules::distanceEnemy = 2;
        saveMe->setActive(false);
        hero->ReStart();
        Frames(2);
        hero->ColliderWithBarrier(c.kind);
        EXPECT_EQ(Modules::statusGame, StatusGame::over);
        EXPECT_EQ(hero->statusHero, c.status);
        EXPECT_EQ(ClipNow(), c.clip);
        EXPECT_FALSE(Modules::panelChallenge->activeSelf());
        // The slowed camera belongs to this kind; the cracked-screen test below follows the value
        // back to originTimeFollow.
        if (c.kind == TypeFalling::backScene) {
            EXPECT_FLOAT_EQ(camera->timeFollow, 0.01f);
        }
        if (c.kind == TypeFalling::policeCatch) {
            EXPECT_EQ(Modules::distanceEnemy, 0);
        }
        Run(c.saveMeAfter - 0.1f);
        EXPECT_FALSE(saveMe->activeSelf());
        Run(0.2f);
        EXPECT_TRUE(saveMe->activeSelf());
    }
}

// The 1.5 s wait is longer than the 1 s delay of a front crash, so a hidden offer means the race
// suppressed it and not that it was still due.
TEST_F(Deaths, NoOfferDuringAnOnlineRaceAndNothingOnceStopped) {
    Modules::startViewOnline = true;
    hero->ColliderWithBarrier(TypeFalling::front);
    Run(1.5f);
    EXPECT_FALSE(saveMe->activeSelf());

    Modules::startViewOnline = false;
    hero->SetStopGame();
    EXPECT_EQ(Modules::statusGame, StatusGame::stop);
    EXPECT_EQ(hero->statusHero, StatusHero::fallB);
    EXPECT_EQ(ClipNow(), "idleMenu");
    // A back crash would set fallA and dieBack, both different from what SetStopGame left, so
    // unchanged values show that the call was ignored. A backScene crash would prove less, because
    // it sets fallB too.
    hero->ColliderWithBarrier(TypeFalling::back);
    EXPECT_EQ(hero->statusHero, StatusHero::fallB);
    EXPECT_EQ(ClipNow(), "idleMenu");
}

// The crack and its sound wait for the end of the fall clip: still hidden one frame into the fall,
// shown one frame after the clip stops. The camera's follow time, set to 0.01 by this fall, is
// restored by then as well.
TEST_F(Deaths, TheScreenCracksWhenTheFallBehindTheSceneHasPlayed) {
    hero->ColliderWithBarrier(TypeFalling::backScene);
    Frames(1);
    EXPECT_FALSE(crackGlass->activeSelf());
    ASSERT_TRUE(RunUntil(3, [&] { return !ClipPlaying(); }));
    Frames(1);
    EXPECT_TRUE(crackGlass->activeSelf());
    EXPECT_TRUE(Sounding("BrokenGlass"));
    EXPECT_FLOAT_EQ(camera->timeFollow, camera->originTimeFollow);
}

// A stumble takes the counter from 2 to 1 and leaves a timed recovery pending. The wait outlasts
// timeFarEnemy by a second, so without the cancelling the counter would be back at 2.
TEST_F(Deaths, ACrashCancelsTheRecoveryStepsSoTheCounterStaysWhereItPutIt) {
    Modules::distanceEnemy = 2;
    hero->ColliderObjectSlowSpeed();
    EXPECT_EQ(Modules::distanceEnemy, 1);
    EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 0);
    EXPECT_TRUE(Sounding("Collider"));
    hero->ColliderWithBarrier(TypeFalling::front);
    Run(static_cast<float>(Modules::timeFarEnemy) + 1);
    EXPECT_EQ(Modules::distanceEnemy, 1);
}

// The counter goes 2, 1, back to 2 after the recovery, then 1 again; the last stumble comes one
// second later, before the next recovery, and is the catch.
TEST_F(Deaths, TwoStumblesWithinTheRecoveryTimeAreACatchAfterTheRecoveryTheyAreNot) {
    // A restart schedules this same call. Dropping a pending one leaves the stumble's own recovery
    // as the one being timed.
    hero->cancelInvoke("UpdateFarEnemy");
    Modules::distanceEnemy = 2;
    hero->ColliderObjectSlowSpeed();
    Run(static_cast<float>(Modules::timeFarEnemy) + 0.1f);
    EXPECT_EQ(Modules::distanceEnemy, 2);
    hero->ColliderObjectSlowSpeed();
    EXPECT_EQ(Modules::distanceEnemy, 1);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    Run(1);
    hero->ColliderObjectSlowSpeed();
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
    EXPECT_EQ(*hero->typeFalling, TypeFalling::policeCatch);
}

// Starts at 1, where a stumble on foot would be a catch. The board is spent instead, the counter
// goes back to 2 and the runner keeps running.
TEST_F(Deaths, OnTheHoverboardTheCatchCostsTheBoard) {
    Modules::useSkis = true;
    Modules::distanceEnemy = 1;
    hero->ColliderObjectSlowSpeed();
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_FALSE(Modules::useSkis);
    EXPECT_EQ(Modules::distanceEnemy, 2);
    EXPECT_EQ(hero->statusHero, StatusHero::run);
}

TEST_F(Deaths, TheGuidesSideHitsBounceBackButBringNoOneCloser) {
    Modules::gameGuide = "YES";
    Modules::distanceEnemy = 2;
    Barrier("Tram", Lane(1), 0, kTram);
    hero->MoveRight(true);
    // Two waits are needed: doneBackHero turning false proves that a bounce began, turning true
    // that it finished. A single wait for true could pass before the runner had touched the tram.
    ASSERT_TRUE(RunUntil(1, [&] { return !hero->doneBackHero; }));
    ASSERT_TRUE(RunUntil(1, [&] { return hero->doneBackHero; }));
    EXPECT_FLOAT_EQ(Position().x, 0);
    // An ordinary stumble from here would leave the counter at 1 and speedAddMoreUse at 0; in the
    // guide both keep their values.
    EXPECT_EQ(Modules::distanceEnemy, 2);
    EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1);
}

TEST_F(Deaths, FlightsPassThroughEverything) {
    Modules::distanceEnemy = 2;
    Modules::useRocket = true;
    // JumpHero makes the body kinematic for a rocket flight. Here it is kept dynamic, so the
    // flight flag has to let the tram through by itself.
    hero->body()->setKinematic(false);
    Drive(Barrier("Tram", 0, 10, kTram), 14);
    Run(1.5f);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_EQ(Modules::distanceEnemy, 2);
}

// The crash asked for is a front one, yet the clip is dieBack, and typeFalling stays empty because
// no death is recorded. The status moves to bonusEffect instead of over.
TEST_F(Deaths, OnTheBonusRoadACrashEndsTheRoadNotTheRun) {
    Modules::useBonus = true;
    hero->ColliderWithBarrier(TypeFalling::front);
    EXPECT_EQ(Modules::statusGame, StatusGame::bonusEffect);
    EXPECT_TRUE(hero->overBonusRoad);
    EXPECT_EQ(ClipNow(), "dieBack");
    EXPECT_FALSE(hero->typeFalling.has_value());
}

TEST_F(Deaths, BouncingBackIntoACollectedBarrierCrashesUnlessItWasHiddenSince) {
    // Only the bounce-back's own test: no contact between the runner and barriers here.
    const int heroLayer = *world.layers().index("MCG-Hero");
    const int barrierLayer = *world.layers().add("MCG-Barrier");
    physics->layerMatrix().setCollide(heroLayer, barrierLayer, false);
    // The hidden pass comes first and must leave the run going; the second pass, with the barrier
    // still visible, must end it.
    for (const bool hidden : {true, false}) {
        SCOPED_TRACE(hidden);
        Modules::statusGame = StatusGame::play;
        hero->ReStart();
        hero->SetLaneFollowItem(hero->moveLeftRight);
        GameObject& inTheWay = Barrier("InTheWay", 2.5f, 0, {1, 4, 2});
        // Collects what stands in the way before the bounce starts. The barrier is 1 wide and
        // centred at 2.5, so it spans 2 to 3 across the track.
        hero->GetCollWhenBack();
        ASSERT_EQ(hero->listCollCheck.size(), 1u);
        // Hidden after being collected, so the list still holds it. The bounce has to look at the
        // barrier's present state and not just at the list.
        if (hidden)
            inTheWay.setActive(false);
        hero->oldPointBefore = {0, 0, 0};
        hero->HandleBackHero(1.0f);
        Run(1);
        EXPECT_EQ(Modules::statusGame, hidden ? StatusGame::play : StatusGame::over);
        EXPECT_EQ(hero->typeFalling.has_value(), !hidden);
        // Removed so that the next pass collects its own barrier alone and the size check of 1
        // holds again.
        world.destroy(inTheWay);
    }
}

// With a reach of 50, the tram at 20 is cleared and the one at 70 is left. The wall at 0 is well
// within reach and is spared by its neverDestroy flag.
TEST_F(Deaths, TheHoverboardClearsTheBarriersAroundButNotTheWallsOrWhatIsFar) {
    Modules::useSkis = true;
    Modules::speedGame = 0.5f;  // the sweep reaches rangeReborn x speedGame = 50
    GameObject& near = Barrier("Near", Lane(1), 20, kTram);
    BarrierController& nearController = near.addComponent<BarrierController>();
    // Set beforehand so that the test can see the sweep switch the controller off as well as hide
    // its object.
    nearController.startNow = true;
    GameObject& wall = Barrier("Wall", 8.35f, 0, {1, 16, 40});
    wall.getComponent<BarrierInformation>()->neverDestroy = true;
    GameObject& far = Barrier("Far", Lane(-1), 70, kTram);
    hero->RebornSkis();
    EXPECT_FALSE(near.activeSelf());
    EXPECT_FALSE(nearController.startNow);
    EXPECT_TRUE(wall.activeSelf());
    EXPECT_TRUE(far.activeSelf());
    EXPECT_FALSE(Modules::useSkis);
    EXPECT_EQ(Modules::distanceEnemy, 2);
    EXPECT_TRUE(Sounding("ParColSkis"));
}

TEST_F(Deaths, RunningOffTheEndOfAHighRoofFalls) {
    // 6 high: the ground is no longer near (5.5 below the ray's origin, 1 above the feet).
    GameObject& roof = Barrier("Roof", 0, 0, {3.4f, 6, 4});
    // Placed a little above the roof with the falling check on, so that the runner lands on it
    // through the normal landing code.
    hero->transform().setPosition({0, 6.4f, 0});
    hero->checkFalling = true;
    ASSERT_TRUE(RunUntil(2, [&] { return !hero->checkFalling; }));
    // The landing stores the roof's id. The steps after this depend on the roof being what the
    // runner stands on, hence an assertion that stops the test.
    ASSERT_EQ(hero->checkEnterExitCol, roof.instanceId());
    // The roof is driven from under the runner, which must start a fall without a jump having been
    // asked for and end it on the ground at height 0.
    Drive(roof, 14);
    ASSERT_TRUE(RunUntil(2, [&] { return hero->checkFalling; }));
    EXPECT_EQ(hero->statusHero, StatusHero::fall);
    EXPECT_EQ(ClipNow(), "fallNormal");
    ASSERT_TRUE(RunUntil(2, [&] { return !hero->checkFalling; }));
    EXPECT_NEAR(Position().y, 0, 0.01f);
}

}  // namespace
}  // namespace tl::test
