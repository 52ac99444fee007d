// The ground under the runner: the near-ground test, the ground search under the middle lane,
// running off an edge, leaving the playing area, and a showcase copy that never moves.

#include <gtest/gtest.h>

#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"
#include "runner/ShadowFixed.h"
#include "support/runner_fixture.h"
#include "track/BarrierInformation.h"
#include "track/BonusRoadDown.h"

namespace tl::test {
namespace {

using Ground = RunnerFixture;

// The height asked is measured down from pointCheckRay. The ground's surface is at 0, so the ray's
// own height is the exact limit and 0.01 either side of it changes the answer. With nothing below,
// the answer is true even for 0, so a true result doesn't prove that there is ground.
TEST_F(Ground, TheGroundIsNearWithinTheHeightAskedAndWhenNothingIsBelow) {
    const float ray = hero->pointCheckRay->transform().position().y;
    EXPECT_TRUE(hero->CheckNearGround(ray + 0.01f));
    EXPECT_FALSE(hero->CheckNearGround(ray - 0.01f));
    world.destroy(*ground);
    EXPECT_TRUE(hero->CheckNearGround(0));
}

TEST_F(Ground, TheGroundSearchFindsTerrainUnderTheMiddleLaneThroughOtherThings) {
    hero->SetLaneFollowItem(5);  // the search looks under the middle lane wherever the runner is
    EXPECT_FLOAT_EQ(hero->GetGroundNear(), 0);
    // The ground's surface lies 0.2 above its centre, so 1.8 puts it at 2.0. The crate covers 2 to
    // 3 right above it; a search that stopped at the first thing hit would give 3.
    ground->transform().setPosition({0, 1.8f, 0});
    Block("Crate", "MCG-Barrier", {0, 2.5f, 0}, {1, 1, 1});
    hero->transform().setPosition({5, 4, 0});
    hero->pointCheckRay->transform().setPosition({5, 8, 0});
    EXPECT_FLOAT_EQ(hero->GetGroundNear(), 2.0f);
}

// Zero is also a valid ground height, so a caller can't tell "nothing found" from ground at 0.
TEST_F(Ground, TheGroundSearchGivesZeroOverNothingOrAPileOfSixOtherThings) {
    world.destroy(*ground);
    EXPECT_EQ(hero->GetGroundNear(), 0);
    for (int i = 0; i < 6; ++i)
        Block("Crate" + std::to_string(i), "MCG-Barrier", {0, -1.0f - 2 * i, 0}, {1, 1, 1});
    // The six crates have their centres at -1, -3 and so on down to -11. This terrain, with its
    // top at -29.5, would be the seventh thing met, and the search gives up before it.
    Block("Deep", "MCG-Terrain", {0, -30, 0}, {16, 1, 40});
    EXPECT_EQ(hero->GetGroundNear(), 0);
    Block("Crate5b", "MCG-Terrain", {0, -12, 0}, {1, 1, 1});
    // Removing the lowest crate leaves five above Crate5b, which makes that terrain the sixth
    // thing met and still within the search. Its top is -12 + 0.5 = -11.5.
    world.destroy(*world.find("Crate5"));
    EXPECT_FLOAT_EQ(hero->GetGroundNear(), -11.5f);
}

// The layer alone doesn't make something ground. The tram carries a barrier record, so the search
// goes on to the deep floor at -29.5; once neverDestroy is set, the tram's own top counts, at -2 +
// 1 = -1.
TEST_F(Ground, TheSearchPassesBarriersOnTheTerrainLayerButStopsOnOnesNeverClearedAway) {
    world.destroy(*ground);
    Block("Deep", "MCG-Terrain", {0, -30, 0}, {16, 1, 40});
    GameObject& tram = Block("Tram", "MCG-Terrain", {0, -2, 0}, {2, 2, 2});
    BarrierInformation& record = tram.addComponent<BarrierInformation>();
    EXPECT_FLOAT_EQ(hero->GetGroundNear(), -29.5f);
    record.neverDestroy = true;
    EXPECT_FLOAT_EQ(hero->GetGroundNear(), -1);
}

// The same height is asked before and after StartTrap and the floor doesn't move in between, so
// the changed answer comes from the trap alone.
TEST_F(Ground, ACollapsingBonusFloorIsNoGroundHoweverClose) {
    BonusRoadDown& floor = ground->addComponent<BonusRoadDown>();
    EXPECT_TRUE(hero->CheckNearGround(5.5f));
    floor.StartTrap();
    EXPECT_FALSE(hero->CheckNearGround(5.5f));
}

TEST_F(Ground, RunningOffTheEndOfWhatItStandsOnStartsAFallWhenTheGroundIsFarBelow) {
    // Top at -19.5, too far down to count as near ground, yet there to land on.
    Block("Below", "MCG-Terrain", {0, -20, 0}, {16, 1, 60});
    ground->transform().setPosition({0, -0.2f, 25});  // the roof runs on ahead and is gone
    Run(0.2f);
    EXPECT_EQ(hero->statusHero, StatusHero::fall);
    EXPECT_TRUE(hero->checkFalling);
    EXPECT_EQ(ClipNow(), "fallNormal");
    // Waits for the whole fall: the running state returns with the landing, and the clip changes
    // back with it.
    ASSERT_TRUE(RunUntil(4, [&] { return hero->statusHero == StatusHero::run; }));
    EXPECT_NEAR(Position().y, -19.5f, 0.05f);
    EXPECT_EQ(ClipNow(), "runNormal");
}

// The rows lie on both sides of the limits: 10 is still inside and 10.01 outside, to the left and
// to the right, while the lower limit falls between -49 and -50.5. Leaving also ends the online
// view.
TEST_F(Ground, LeavingThePlayingAreaEndsTheRunOnce) {
    const struct {
        Vec3 at;
        bool ends;
    } cases[] = {{{-10, 0, 0}, false},
                 {{10.01f, 0, 0}, true},
                 {{-10.01f, 0, 0}, true},
                 {{0, -49, 0}, false},
                 {{0, -50.5f, 0}, true}};
    for (const auto& c : cases) {
        // A row that ends the run changes both of these, so they are set again for each row.
        Modules::statusGame = StatusGame::play;
        Modules::startViewOnline = true;
        // Kinematic, so that gravity doesn't pull the runner away from the position under test.
        hero->body()->setKinematic(true);
        hero->transform().setPosition(c.at);
        Frames(1);
        EXPECT_EQ(Modules::statusGame, c.ends ? StatusGame::over : StatusGame::play);
        EXPECT_EQ(Modules::startViewOnline, !c.ends);
    }
}

// The copy is put away from the middle lane and above the ground. Staying at exactly that point
// shows that neither gravity, the restart nor the lane change acts on it.
TEST_F(Ground, AShowcaseCopyLosesItsBodyAndVolumeAndNeverRestartsOrMoves) {
    hero->SetupShowMenu(1);
    Frames(1);
    EXPECT_EQ(hero->body(), nullptr);
    EXPECT_EQ(hero->myCollider->getComponent<Collider>(), nullptr);
    hero->transform().setPosition({3, 2, 0});
    hero->ReStart();
    hero->MoveLeft(true);
    Frames(5);
    EXPECT_EQ(Position(), (Vec3{3, 2, 0}));
}

TEST_F(Ground, ARestartPutsTheRunnerInTheMiddleLaneRunningAndSchedulesItsChecks) {
    // Leaves a lane change and a jump unfinished, so that the restart has something to clear.
    hero->MoveLeft(true);
    hero->MoveUp(true);
    Modules::distanceEnemy = 0;
    Frames(5);
    hero->ReStart();
    EXPECT_EQ(Position().x, 0);
    EXPECT_EQ(hero->numberLaneOld, 0);
    EXPECT_TRUE(hero->doneMoveLeftRight && hero->doneJumpHero && hero->doneBackHero);
    EXPECT_EQ(hero->typeAniRun, TypeAniRun::runNormal);
    EXPECT_EQ(ClipNow(), "runNormal");
    EXPECT_TRUE(hero->isInvoking("UpdateFarEnemy"));
    EXPECT_TRUE(hero->isInvoking("CheckCeintBlock"));
    // One recovery period raises the counter by one step, from 0 to 1. The restart itself didn't
    // refill it.
    Run(static_cast<float>(Modules::timeFarEnemy) + 0.1f);
    EXPECT_EQ(Modules::distanceEnemy, 1);
}

TEST_F(Ground, TheCeilingCheckLocksTheHeadStartUnderARoofAndFreesItInTheOpen) {
    GameObject& roof = Block("Roof", "MCG-Terrain", {0, 8, 0}, {16, 1, 40});
    // The ceiling check runs on a timer, not in every frame, so the flag is read after a wait long
    // enough for it to have run. The same wait follows the roof's removal.
    Run(0.6f);
    EXPECT_FALSE(Modules::allowUseHoverbike);
    world.destroy(roof);
    Run(0.6f);
    EXPECT_TRUE(Modules::allowUseHoverbike);
}

TEST_F(Ground, TheBlobShadowLiesOnWhatIsBelowAndHidesDuringTheBonusEffectAndOverNothing) {
    // The shadow attaches itself to this object and not to the runner, so it has to exist before
    // the first frame.
    Modules::containMainGame = &world.createObject("containMainGame");
    auto* shadow = runner->getComponent<ShadowFixed>();
    ASSERT_NE(shadow, nullptr);
    Frames(1);
    ASSERT_TRUE(shadow->shadowShow);
    EXPECT_EQ(shadow->shadowShow->parent(), Modules::containMainGame.get());
    // The shadow floats 0.1 above the surface: 0.1 over the ground at 0, and 3.6 over the roof
    // below, whose top is at 3.5.
    EXPECT_NEAR(shadow->shadowShow->transform().position().y, 0.1f, 1e-4f);

    hero->body()->setKinematic(true);
    hero->transform().setPosition({0, 6, 0});
    GameObject& roof = Block("Roof", "MCG-Terrain", {0, 3, 0}, {4, 1, 4});
    Frames(1);
    EXPECT_NEAR(shadow->shadowShow->transform().position().y, 3.6f, 1e-4f);

    Modules::statusGame = StatusGame::bonusEffect;
    Frames(1);
    EXPECT_FALSE(shadow->shadowShow->activeSelf());
    Modules::statusGame = StatusGame::play;
    Frames(1);
    EXPECT_TRUE(shadow->shadowShow->activeSelf());

    world.destroy(roof);
    world.destroy(*ground);
    Frames(1);
    EXPECT_FALSE(shadow->shadowShow->activeSelf());

    const ObjectRef made = shadow->shadowShow;
    // The shadow isn't a child of the runner and so wouldn't vanish with it by parentage; the
    // reference turning false shows that it is destroyed along with its owner.
    world.destroy(*runner);
    EXPECT_FALSE(made);
}

// The value passed to SetupShowMenu selects the kind of copy; with 2 the whole ShadowFixed
// component is removed, not merely hidden.
TEST_F(Ground, AShowcaseCopyWithoutShadowLosesItsShadowToo) {
    hero->SetupShowMenu(2);
    Frames(1);
    EXPECT_EQ(runner->getComponent<ShadowFixed>(), nullptr);
}

}  // namespace
}  // namespace tl::test
