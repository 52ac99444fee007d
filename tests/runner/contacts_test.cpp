// What touching the track does, through the real physics layer: the side a contact is classified
// as from its one contact point and the barrier's record, and what that side does (landing,
// stumble and bounce-back, crash by death kind, the hoverboard taking the hit).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "platform/physics/body.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/contact_fixture.h"

namespace tl::test {
namespace {

enum class Outcome { landing, stumble, crash, absorbed };

struct ContactCase;

class Classification : public ContactFixture, public ::testing::WithParamInterface<ContactCase> {
  public:
    using ContactFixture::Barrier;
    using ContactFixture::Drive;
    using ContactFixture::Frames;
    using ContactFixture::Lane;
    using ContactFixture::RunUntil;
    HeroController* Hero() const { return hero; }
};

struct ContactCase {
    const char* name;
    // Builds the geometry and starts the move; `distanceEnemy` is set before.
    std::function<void(Classification&)> act;
    int distanceEnemy;
    TypeCollider side;
    Outcome outcome;
    // The death kind of a crash; the height a landing stands at.
    std::optional<TypeFalling> death = std::nullopt;
    float height = 0;
};

constexpr float kTrackSpeed = 14;

// The runner drops onto what is below it as it would from the top of a jump. It leaves the
// ground first, whose contact end pushes it down.
void DropFrom(Classification& t, Vec3 at, float downSpeed) {
    HeroController& hero = *t.Hero();
    hero.transform().setPosition(at);
    t.Frames(3);
    hero.transform().setPosition(at);
    hero.SetRigibodyNormal();
    hero.RemoveForceHero(false);
    hero.body()->addForce({0, -downSpeed, 0});
    hero.checkFalling = true;
}

// Waits until the lane change has carried the runner at least to `x`.
void ChangeLaneUntil(Classification& t, bool right, float x) {
    HeroController& hero = *t.Hero();
    if (right) {
        hero.MoveRight(true);
    } else {
        hero.MoveLeft(true);
    }
    t.RunUntil(1, [&] { return std::abs(hero.transform().position().x) >= x; });
}

const ContactCase kCases[] = {
    {"LandingOnTheGround", [](Classification& t) { t.Hero()->MoveUp(true); }, 2,
     TypeCollider::bottom, Outcome::landing},
    {"LandingOnATrainRoof",
     [](Classification& t) {
         t.Barrier("Tram", 0, 0, ContactFixture::kTram);
         DropFrom(t, {0, 6, 0}, 0);
     },
     2, TypeCollider::bottom, Outcome::landing, std::nullopt, 4.1f},
    {"AFastDropOntoTheFrontOfAnArrivingTrainLandsOnIt",
     [](Classification& t) {
         // Both boxes close in within one step, the drop last: a landing, although the runner
         // sinks deeper into the roof than into the front (taken the shallowest way out, the
         // touch would lie low on the front: a crash).
         const float stepDrop = 60 * 0.02f;
         DropFrom(t, {0, 4.1f + 0.5f + stepDrop, 0}, 60);
         GameObject& tram = t.Barrier("Tram", 0, 0.5f + 0.1f + 0.28f + 6.8f, ContactFixture::kTram);
         t.Drive(tram, kTrackSpeed);
     },
     2, TypeCollider::bottom, Outcome::landing, std::nullopt, 4.1f},
    {"ATrainFaceHeadOn",
     [](Classification& t) {
         t.Drive(t.Barrier("Tram", 0, 10, ContactFixture::kTram), kTrackSpeed);
     },
     2, TypeCollider::front, Outcome::crash, TypeFalling::front},
    {"ALowBarrierHeadOnWithItsOwnDeathKind",
     [](Classification& t) {
         t.Drive(
             t.Barrier("Fence", 0, 6, {4.2f, 1.2f, 0.5f}, TypeBarrier::normal, TypeFalling::back),
             kTrackSpeed);
     },
     2, TypeCollider::front, Outcome::crash, TypeFalling::back},
    {"ALowBarrierAFrameCarriedPastTheRunnersMiddleIsStillHeadOn",
     [](Classification& t) {
         // At 10 frames a second the track moves 1.2 between frames: first seen here.
         t.Barrier("Fence", 0, -0.2f, {4.2f, 1.2f, 0.5f});
     },
     2, TypeCollider::front, Outcome::crash, TypeFalling::front},
    {"SomethingWhollyBehindTheRunnersMiddleIsUnderfoot",
     [](Classification& t) {
         t.Barrier("Fence", 0, -0.4f, {4.2f, 1.2f, 0.5f});
     },
     2, TypeCollider::bottom, Outcome::landing},
    {"ALaneChangeRightIntoATrainInTheTargetLane",
     [](Classification& t) {
         t.Barrier("Tram", t.Lane(1), 0, ContactFixture::kTram);
         t.Hero()->MoveRight(true);
     },
     2, TypeCollider::right, Outcome::stumble},
    {"ALaneChangeLeftIntoATrainInTheTargetLane",
     [](Classification& t) {
         t.Barrier("Tram", t.Lane(-1), 0, ContactFixture::kTram);
         t.Hero()->MoveLeft(true);
     },
     2, TypeCollider::left, Outcome::stumble},
    {"ALaneChangeRightHitByATrainInTheLaneBeingLeftIsHeadOn",
     [](Classification& t) {
         ChangeLaneUntil(t, true, 1.3f);
         t.Drive(t.Barrier("Tram", 0, 0.51f + 6.8f, ContactFixture::kTram), kTrackSpeed);
     },
     2, TypeCollider::front, Outcome::crash, TypeFalling::front},
    {"ALaneChangeLeftHitByATrainInTheLaneBeingLeftIsHeadOn",
     [](Classification& t) {
         ChangeLaneUntil(t, false, 1.3f);
         t.Drive(t.Barrier("Tram", 0, 0.51f + 6.8f, ContactFixture::kTram), kTrackSpeed);
     },
     2, TypeCollider::front, Outcome::crash, TypeFalling::front},
    {"ASideWallIsASideHitWhateverTheContact",
     [](Classification& t) {
         GameObject& wall = t.Barrier("WallRight", 8.35f, 0, {1, 16, 40});
         wall.getComponent<BarrierInformation>()->isWallRight = true;
         t.Hero()->SetLaneFollowItem(t.Lane(1));
         t.Hero()->MoveRight(true);
     },
     2, TypeCollider::right, Outcome::stumble},
    {"ASlowBarrier",
     [](Classification& t) {
         t.Drive(t.Barrier("Works", 0, 6, {4.2f, 1.2f, 0.5f}, TypeBarrier::slowSpeed), kTrackSpeed);
     },
     2, TypeCollider::slower, Outcome::stumble},
    {"AHitOnTheHoverboardIsAbsorbedAndTheBoardLost",
     [](Classification& t) {
         t.Hero()->mySkis = &t.Hero()->world().loadTemplate("templates/skis_001.json");
         Modules::totalSkis = 1;
         t.Hero()->UseSkis();
         ASSERT_TRUE(Modules::useSkis);
         t.Frames(60);
         t.Drive(t.Barrier("Tram", 0, 10, ContactFixture::kTram), kTrackSpeed);
     },
     1, TypeCollider::front, Outcome::absorbed},
    {"ASecondStumbleWhileTheChaserIsNearIsACatch",
     [](Classification& t) {
         t.Barrier("Tram", t.Lane(1), 0, ContactFixture::kTram);
         t.Hero()->MoveRight(true);
     },
     1, TypeCollider::right, Outcome::crash, TypeFalling::policeCatch},
    {"BouncingBackIntoATrainArrivedInTheOldLaneFallsBehindTheScene",
     [](Classification& t) {
         t.Barrier("Tram", t.Lane(1), 0, ContactFixture::kTram);
         // The old lane fills up behind the runner as it leaves.
         ChangeLaneUntil(t, true, 2.35f);
         t.Barrier("Arrived", 0, 0, ContactFixture::kTram);
     },
     2, TypeCollider::left, Outcome::crash, TypeFalling::backScene},
};

TEST_P(Classification, SideAndEffect) {
    const ContactCase& c = GetParam();
    Modules::distanceEnemy = c.distanceEnemy;
    c.act(*this);
    RunUntil(2, [&] {
        return Modules::statusGame == StatusGame::over ||
               (c.outcome == Outcome::landing && !hero->checkFalling &&
                hero->statusHero == StatusHero::run && hero->doneJumpHero) ||
               (c.outcome == Outcome::stumble && Modules::distanceEnemy < c.distanceEnemy) ||
               (c.outcome == Outcome::absorbed && !Modules::useSkis);
    });
    EXPECT_EQ(hero->typeCollider, c.side) << NameOf(hero->typeCollider);
    switch (c.outcome) {
        case Outcome::landing:
            EXPECT_EQ(Modules::statusGame, StatusGame::play);
            EXPECT_FALSE(hero->checkFalling);
            EXPECT_EQ(hero->statusHero, StatusHero::run);
            EXPECT_FALSE(hero->typeFalling.has_value());
            EXPECT_NEAR(Position().y, c.height, 0.05f);
            break;
        case Outcome::stumble:
            EXPECT_EQ(Modules::statusGame, StatusGame::play);
            EXPECT_EQ(Modules::distanceEnemy, c.distanceEnemy - 1);
            // A side hit carries the runner back to the lane it left.
            if (c.side != TypeCollider::slower) {
                RunUntil(1, [&] { return hero->doneBackHero; });
                EXPECT_FLOAT_EQ(Position().x, hero->oldPointBefore.x);
            }
            EXPECT_FALSE(hero->typeFalling.has_value());
            break;
        case Outcome::crash:
            EXPECT_EQ(Modules::statusGame, StatusGame::over);
            ASSERT_TRUE(hero->typeFalling.has_value());
            EXPECT_EQ(*hero->typeFalling, *c.death);
            break;
        case Outcome::absorbed:
            EXPECT_EQ(Modules::statusGame, StatusGame::play);
            EXPECT_FALSE(Modules::useSkis);
            EXPECT_EQ(Modules::distanceEnemy, 2);
            // The track around the runner is cleared.
            EXPECT_FALSE(world.find("Tram")->activeSelf());
            EXPECT_EQ(runner->findDescendant("Skis"), nullptr);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Contacts, Classification, ::testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace tl::test

namespace tl::test {
namespace {

using WallRide = ContactFixture;

TEST_F(WallRide, OnTheHoverboardASideWallIsRiddenUntilTheTopOfTheJumpThenTheRunnerComesBack) {
    GameObject& wall = Barrier("WallRight", 8.35f, 0, {1, 16, 40});
    BarrierInformation& record = *wall.getComponent<BarrierInformation>();
    record.isWallRight = true;
    record.supportSkis = true;
    Modules::useSkis = true;
    Modules::distanceEnemy = 2;
    hero->SetLaneFollowItem(Lane(1));
    hero->MoveRight(true);
    ASSERT_TRUE(RunUntil(1, [&] { return hero->handleJumpSkisWall != 0; }));
    EXPECT_EQ(hero->handleJumpSkisWall, 2);
    EXPECT_EQ(ClipNow(), "rightSkisWall");
    EXPECT_TRUE(hero->mesStartJump);
    // A swipe towards the wall is ignored while riding it.
    hero->MoveRight(true);
    EXPECT_EQ(hero->numberLaneNew, 1);
    // The top of the jump ends the ride: a bounce back to the lane at half speed.
    ASSERT_TRUE(RunUntil(2, [&] { return !hero->doneBackHero; }));
    EXPECT_FLOAT_EQ(hero->speedBack, hero->numSpeedAct * hero->speedMoveBack * 0.5f);
    ASSERT_TRUE(RunUntil(2, [&] { return hero->doneBackHero; }));
    EXPECT_FLOAT_EQ(Position().x, Lane(1));
    EXPECT_EQ(hero->handleJumpSkisWall, 0);
    EXPECT_TRUE(Modules::useSkis);
    EXPECT_EQ(Modules::distanceEnemy, 2);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

}  // namespace
}  // namespace tl::test
