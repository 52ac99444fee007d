// Barriers decide whether they stand each time their block is reused, drive towards the runner
// and sound their horn; the bonus floor dips, recovers and collapses under the runner.

#include <gtest/gtest.h>

#include "core/Modules.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/track_fixture.h"
#include "track/BarrierController.h"
#include "track/BarrierInformation.h"
#include "track/BonusRoadDown.h"
#include "track/ItemInformation.h"

namespace tl::test {
namespace {

// Lays barriers at chosen distances from a runner at the origin and checks what CallStart decides
// and what later physics steps do; a second fixture puts a bonus floor through its fall. CallStart
// stands for the block being reused: it settles whether the barrier or its substitute is active,
// and clears the horn state for a new pass. Movement, hiding and the horn are then worked out step
// by step, and only during play. The tests steer all this through the shared state in Modules,
// mainly statusGame, speedGame and the flight flags.
class Barriers : public TrackFixture {
  protected:
    void SetUp() override {
        TrackFixture::SetUp();
        runner = &world.createObject("Runner");
        Modules::mainCharacter = runner;
    }
    // The default percentShow of 100 takes the percentage out of the decision, so a test that
    // leaves it alone sees only the effect of state, distance and length.
    BarrierController& Barrier(float z, float length, int percentShow = 100) {
        GameObject& object = world.createObject("Barrier");
        object.transform().setPosition({0, 0, z});
        auto& barrier = object.addComponent<BarrierController>();
        barrier.lengthBarrier = length;
        barrier.percentShow = percentShow;
        return barrier;
    }
    // The lights serve as the visible sign of the horn: the horn test reads whether they are
    // active instead of listening for a sound.
    GameObject& Lights(BarrierController& barrier) {
        GameObject& lights = world.createObject("Lights", &barrier.gameObject());
        barrier.listLights = &lights;
        return lights;
    }
    // Physics steps: the frame of the fixed step length runs exactly one.
    void Steps(int count) { Frames(count, world.time().fixedDeltaTime); }

    GameObject* runner = nullptr;
};

TEST_F(Barriers, AlwaysStandsAtOneHundredAndGivesWayToItsSubstituteAtZero) {
    // Repeated because a percentage is involved: one round could pass by luck, while 100 must
    // stand and 0 must give way in all twenty.
    for (int round = 0; round < 20; ++round) {
        BarrierController& stands = Barrier(50, 4, 100);
        stands.CallStart();
        EXPECT_TRUE(stands.gameObject().activeSelf());
        EXPECT_TRUE(stands.startNow);

        BarrierController& yields = Barrier(50, 4, 0);
        GameObject& other = world.createObject("Other");
        // The substitute starts inactive, so finding it active afterwards proves that the barrier
        // switched it on.
        other.setActive(false);
        auto& item = other.addComponent<ItemInformation>();
        yields.objectOther = &other;
        yields.CallStart();
        EXPECT_FALSE(yields.gameObject().activeSelf());
        EXPECT_TRUE(other.activeSelf());
        EXPECT_TRUE(item.startNow);
    }
}

TEST_F(Barriers, ASubstituteDecidesAsABarrierAsAnItemOrThroughItsItemChildren) {
    BarrierController& first = Barrier(50, 4, 0);
    BarrierController& second = Barrier(50, 4, 0);  // first's substitute, which gives way too
    // One CallStart on first runs down the whole chain: first gives way to second, second gives
    // way to Coins, and Coins has neither a barrier nor an item record, so the decision passes to
    // its children.
    first.objectOther = &second.gameObject();
    GameObject& coins = world.createObject("Coins");
    coins.setActive(false);
    second.objectOther = &coins;
    GameObject& coinA = world.createObject("CoinA", &coins);
    coinA.setActive(false);
    auto& itemA = coinA.addComponent<ItemInformation>();
    GameObject& sign = world.createObject("Sign", &coins);
    sign.setActive(false);  // no item record: left as it is
    first.CallStart();
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_FALSE(second.gameObject().activeSelf());
    EXPECT_TRUE(coins.activeSelf());
    EXPECT_TRUE(coinA.activeSelf());
    EXPECT_TRUE(itemA.startNow);
    EXPECT_FALSE(sign.activeSelf());
}

TEST_F(Barriers, NothingStandsCloseToTheRunnerAtTheStartOfARun) {
    // The limit lies between 29 and 31 units to the barrier's front, not its centre. In the bonus
    // effect useBonus lifts it, in play even a front at 5 stands, and after a crash or a stop
    // nothing stands, even at 80.
    const struct {
        StatusGame status;
        bool useBonus;
        float front;
        bool stands;
    } cases[] = {
        {StatusGame::menu, false, 29, false},        {StatusGame::menu, false, 31, true},
        {StatusGame::start, false, 29, false},       {StatusGame::start, false, 31, true},
        {StatusGame::flyScene, false, 29, false},    {StatusGame::flyScene, false, 31, true},
        {StatusGame::bonusEffect, false, 29, false}, {StatusGame::bonusEffect, true, 29, true},
        {StatusGame::play, false, 5, true},          {StatusGame::over, false, 80, false},
        {StatusGame::stop, false, 80, false},
    };
    for (const auto& c : cases) {
        // Packs status and distance into one number for the failure message: status 2 with front
        // 29 reads as 2029.
        SCOPED_TRACE(static_cast<int>(c.status) * 1000 + c.front);
        Modules::statusGame = c.status;
        Modules::useBonus = c.useBonus;
        BarrierController& barrier = Barrier(c.front + 2, 4);  // front = z - half the length
        barrier.CallStart();
        EXPECT_EQ(barrier.gameObject().activeSelf(), c.stands);
    }
}

TEST_F(Barriers, TheTutorialAndFlightsLeaveShortBarriersOut) {
    Modules::gameGuide = "YES";
    BarrierController& inTutorial = Barrier(60, 8);
    inTutorial.CallStart();
    EXPECT_FALSE(inTutorial.gameObject().activeSelf());
    Modules::gameGuide = "NO";
    // Each flight flag is tried alone and put back to false before the next one. The limit on
    // length is inclusive: 3.0 is left out and 3.1 stays.
    for (bool* flight : {&Modules::useRocket, &Modules::useCable}) {
        *flight = true;
        BarrierController& shortOne = Barrier(60, 3.0f);
        BarrierController& longOne = Barrier(60, 3.1f);
        shortOne.CallStart();
        longOne.CallStart();
        EXPECT_FALSE(shortOne.gameObject().activeSelf());
        EXPECT_TRUE(longOne.gameObject().activeSelf());
        *flight = false;
    }
}

TEST_F(Barriers, ADrivingBarrierStartsWithinOneHundredAndEveryBarrierHidesFarBehind) {
    Modules::speedGame = 2;
    BarrierController& tram = Barrier(110, 14);
    // With speedGame 2 this moves the tram 2 * 0.5 = 1 unit towards the runner in each step, so
    // from 107 it goes to 106 and, three steps later, to 103.
    tram.speedMove = -0.5f;
    tram.CallStart();
    Steps(1);
    EXPECT_FLOAT_EQ(tram.transform().position().z, 110);  // front at 103: not yet
    tram.transform().setPosition({0, 0, 107});            // front at 100
    Steps(1);
    EXPECT_FLOAT_EQ(tram.transform().position().z, 106);
    Steps(3);
    EXPECT_FLOAT_EQ(tram.transform().position().z, 103);

    BarrierController& still = Barrier(10, 4);
    // The front is z - 2 for a length of 4. At z = -17.9 it is 19.9 behind the runner and the
    // barrier stays; at -18 it is exactly 20 behind, which is 4 + 10 + 6, and it hides.
    still.farMoreHide = 6;
    still.CallStart();
    Steps(1);
    EXPECT_FLOAT_EQ(still.transform().position().z, 10);
    // Hidden once its front is 4 + 10 + 6 behind the runner.
    still.transform().setPosition({0, 0, -17.9f});
    Steps(1);
    EXPECT_TRUE(still.gameObject().activeSelf());
    still.transform().setPosition({0, 0, -18});
    Steps(1);
    EXPECT_FALSE(still.gameObject().activeSelf());
    // Outside play nothing moves or hides.
    Modules::statusGame = StatusGame::over;
    // The front is now 107 behind the runner, yet the tram stays active because the game is over.
    tram.transform().setPosition({0, 0, -100});
    Steps(2);
    EXPECT_TRUE(tram.gameObject().activeSelf());
}

TEST_F(Barriers, TheHornSoundsOncePerPassOnlyForARunnerInItsPath) {
    // The path is open at its edges: 4.9 to the side and 6.9 up still count, while exactly 5 or 7
    // does not, and the limits are the same on both sides.
    const struct {
        Vec3 runner;
        bool sounds;
    } cases[] = {{{0, 0, 0}, true},   {{4.9f, 6.9f, 0}, true}, {{5, 0, 0}, false},
                 {{-5, 0, 0}, false}, {{0, 7, 0}, false},      {{0, -7, 0}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runner.x * 100 + c.runner.y);
        runner->transform().setPosition(c.runner);
        // The horn distance is measured to the barrier's position, not its front: at 71 the front
        // of this 14-unit tram is already at 64 and nothing has been decided yet.
        BarrierController& tram = Barrier(71, 14);
        GameObject& lights = Lights(tram);
        tram.CallStart();
        EXPECT_FALSE(lights.activeSelf());
        Steps(1);
        EXPECT_FALSE(tram.statusPlay);  // 71 is beyond the horn distance 70
        tram.transform().setPosition({0, 0, 70});
        Steps(1);
        // statusPlay records that the pass has been decided, not that the horn sounded; it becomes
        // true for the runners outside the path too.
        EXPECT_TRUE(tram.statusPlay);
        EXPECT_EQ(lights.activeSelf(), c.sounds);
        // Switched off by hand so that a second decision in the next five steps would show as the
        // lights coming on again.
        lights.setActive(false);
        Steps(5);
        EXPECT_FALSE(lights.activeSelf());  // decided once for this pass
        tram.CallStart();                   // the next pass decides again
        EXPECT_FALSE(tram.statusPlay);
    }
}

TEST_F(Barriers, TheBarrierRecordIsItsOwnParentUnlessOneIsSet) {
    GameObject& group = world.createObject("Tram");
    GameObject& body = world.createObject("Body", &group);
    // The object is inactive while its record is added, so parentBarrier can be set before
    // activation. On an active object, as with the fence, the record has already taken its own
    // object as the parent.
    body.setActive(false);
    auto& own = world.createObject("Fence").addComponent<BarrierInformation>();
    auto& part = body.addComponent<BarrierInformation>();
    part.parentBarrier = &group;
    body.setActive(true);
    EXPECT_EQ(own.parentBarrier.get(), &own.gameObject());
    EXPECT_EQ(part.parentBarrier.get(), &group);
}

// The floor hangs under a holder so that switching the holder off and on reactivates it, as the
// reuse of a block would. Only the runner's object is put on the MCG-Hero layer; the coin's
// collider plays the thing that must not set the floor off.
class BonusFloor : public TrackFixture {
  protected:
    void SetUp() override {
        TrackFixture::SetUp();
        heroLayer = *world.layers().add("MCG-Hero");
        GameObject& holder = world.createObject("Block");
        floor = &world.createObject("Floor", &holder);
        floor->transform().setLocalPosition({0, -0.5f, 20});
        // Kept inactive until parentTran is set, so the trap is fully wired when it is first
        // activated.
        floor->setActive(false);
        floorCollider = &floor->addComponent<BoxCollider>();
        trap = &floor->addComponent<BonusRoadDown>();
        trap->parentTran = floor;
        floor->setActive(true);
        GameObject& runner = world.createObject("Runner");
        runner.setLayer(heroLayer);
        runnerCollider = &runner.addComponent<BoxCollider>();
        GameObject& other = world.createObject("Coin");
        otherCollider = &other.addComponent<BoxCollider>();
    }
    // Hands the trap a contact start directly, so these tests need neither overlapping colliders
    // nor a physics step to set it off.
    void Touch(Collider& by) {
        LifecycleDispatch::contactStart(*trap, Contact{*floorCollider, by, {}, {0, 1, 0}});
    }
    float Height() const { return floor->transform().localPosition().y; }
    // Frames of `seconds` each until the predicate holds; the seconds they took.
    template <class Until>
    float RunUntil(float frame, Until until) {
        float spent = 0;
        // The ten-second cap ends the loop when the predicate never holds, so the checks that
        // follow fail instead of the test hanging. The time returned is a whole number of frames
        // and can overshoot by up to one.
        while (!until() && spent < 10) {
            Frames(1, frame);
            spent += frame;
        }
        return spent;
    }

    int heroLayer = 0;
    GameObject* floor = nullptr;
    BoxCollider* floorCollider = nullptr;
    BoxCollider* runnerCollider = nullptr;
    BoxCollider* otherCollider = nullptr;
    BonusRoadDown* trap = nullptr;
};

TEST_F(BonusFloor, OnlyTheRunnerTriggersIt) {
    Touch(*otherCollider);
    Frames(30);
    EXPECT_FALSE(trap->statusRun);
    EXPECT_FLOAT_EQ(Height(), -0.5f);
    // At 0 percent even the runner's touch is refused, and the refusal does not use up the
    // activation: the same floor starts on the next touch at 100.
    trap->percentPlay = 0;
    Touch(*runnerCollider);
    EXPECT_FALSE(trap->statusRun);
    trap->percentPlay = 100;
    Touch(*runnerCollider);
    EXPECT_TRUE(trap->statusRun);
}

TEST_F(BonusFloor, DipsRecoversWaitsAndCollapsesByExactDistancesThenIsPutBack) {
    Touch(*runnerCollider);
    // Frames of 0.03 s do not divide the phases: the last frame of each is cut short.
    const float frame = 0.03f;
    // The floor ends exactly 3.2 down although no whole number of 0.03 s frames need fit the
    // phase; without the shortened last frame it would overshoot.
    RunUntil(frame, [&] { return !trap->startRunStart; });
    EXPECT_NEAR(Height(), -0.5f - 3.2f, 1e-4f);
    RunUntil(frame, [&] { return !trap->startRunEnd; });
    EXPECT_NEAR(Height(), -0.5f, 1e-4f);
    EXPECT_FALSE(trap->GetStatusTrap());
    // The wait lies between 0.1 and 0.5 s. RunUntil counts whole frames, so the bounds are widened
    // by one frame, to 0.07 and 0.53 s.
    const float pause = RunUntil(frame, [&] { return trap->GetStatusTrap(); });
    EXPECT_GE(pause, 0.1f - frame);
    EXPECT_LE(pause, 0.5f + frame);
    // GetStatusTrap is true only while the floor is falling, so its return to false marks the end
    // of the 140-unit collapse.
    RunUntil(frame, [&] { return !trap->GetStatusTrap(); });
    EXPECT_NEAR(Height(), -0.5f - 140, 1e-3f);
    Touch(*runnerCollider);  // once per activation
    Frames(10);
    EXPECT_NEAR(Height(), -0.5f - 140, 1e-3f);

    // Reactivation through the holder restores the starting height and clears statusRun, which is
    // what lets the floor be triggered a second time.
    floor->parent()->setActive(false);
    floor->parent()->setActive(true);
    EXPECT_FLOAT_EQ(Height(), -0.5f);
    EXPECT_FALSE(trap->statusRun);
    Touch(*runnerCollider);
    EXPECT_TRUE(trap->statusRun);
}

TEST_F(BonusFloor, ReactivationCancelsAPendingCollapse) {
    Touch(*runnerCollider);
    // Stops in the wait between the recovery and the collapse, when StartTrap is scheduled but has
    // not run. If reactivation left that call pending, it could drop a floor that nobody has
    // touched since.
    RunUntil(kFrame, [&] { return trap->isInvoking("StartTrap"); });
    floor->parent()->setActive(false);
    floor->parent()->setActive(true);
    Frames(60);
    EXPECT_FALSE(trap->GetStatusTrap());
    EXPECT_FLOAT_EQ(Height(), -0.5f);
}

}  // namespace
}  // namespace tl::test
