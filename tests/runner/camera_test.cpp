// The run camera: the height damping in tunnels, parking, a followed object that goes away,
// smoothing that stays finite whatever its time, angles the short way round, and the flight's
// tilt of the pitch with its return.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/contact_fixture.h"

namespace tl::test {
namespace {

using Camera = ContactFixture;

// FollowOffset is asked directly with no frame run, so the runner stays at the height given and no
// smoothing enters the result.
TEST_F(Camera, DampsTheHeightOnlyUnderACeilingOnFoot) {
    // With 6 as the plain offset, the tunnel row gives 6 - (5 + 1) / 2.5 = 3.6, and the row below
    // the base height gives 6 - 10.7 / 2.5 = 1.72.
    camera->deltaPoint = {0, 6, -7.5f};
    const struct {
        const char* situation;
        bool hoverbikeAllowed;
        float height;
        // Null for the rows on foot. A flag named here is raised for its row and lowered again, so
        // that it can't switch the damping off in a later check.
        bool* flight;
        float offsetHeight;
    } cases[] = {
        {"in a tunnel", false, 5, nullptr, 6 - (5 + 1) / 2.5f},
        {"in the open", true, 5, nullptr, 6},
        {"far above the base", false, 14.5f, nullptr, 6},
        {"below the base height", false, -10, nullptr, 6 - (-10 + 20.7f) / 2.5f},
        {"far above the lower base", false, -5, nullptr, 6},
        {"on the jetpack", false, 5, &Modules::useRocket, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        Modules::allowUseHoverbike = c.hoverbikeAllowed;
        if (c.flight)
            *c.flight = true;
        hero->transform().setPosition({0, c.height, 0});
        EXPECT_NEAR(camera->FollowOffset().y, c.offsetHeight, 1e-4f);
        if (c.flight)
            *c.flight = false;
    }
    // The runner still stands at 5 from the last row, where a tunnel would give 3.6. The undamped
    // 6 therefore comes from hideMeshBonus.
    Modules::allowUseHoverbike = false;
    hero->hideMeshBonus = true;
    EXPECT_FLOAT_EQ(camera->FollowOffset().y, 6);
}

TEST_F(Camera, FollowsTheRunnerWithTheDampedOffsetInATunnel) {
    Modules::allowUseHoverbike = false;
    Block("Roof", "MCG-Barrier", {0, 8.5f, 0}, {16, 1, 40});
    // The shelf is 1 thick around 4.5, so the runner dropped from 5.2 comes to rest on its top at
    // 5.
    Block("Shelf", "MCG-Terrain", {0, 4.5f, 0}, {16, 1, 40});
    hero->transform().setPosition({0, 5.2f, 0});
    Run(2);
    const Vec3 at = Position();
    EXPECT_NEAR(at.y, 5, 0.01f);
    // At a height of 5 the damping takes (5 + 1) / 2.5 = 2.4 off the offset of 4.6. The camera
    // ends near 7.2, below the roof's underside at 8.
    const Vec3 expected = at + Vec3{0, 4.6f - (at.y + 1) / 2.5f, -7.5f};
    EXPECT_NEAR(camera->transform().position().y, expected.y, 0.02f);
    EXPECT_NEAR(camera->transform().position().z, expected.z, 0.02f);
}

TEST_F(Camera, StaysParkedForItsTimeThenFollowsAgain) {
    const Vec3 park{0, 19.5f, -5.5f};
    camera->SetPointAngle(park, {25, 0, 0}, 1.0f, 1.0f);
    EXPECT_EQ(camera->transform().position(), park);
    // The lane change gives the camera something to follow, so standing exactly at the parking
    // point shows that it is really held.
    hero->MoveRight(true);
    Run(0.9f);
    EXPECT_EQ(camera->transform().position(), park);
    EXPECT_NEAR(camera->transform().eulerAngles().x, 25, 1e-3f);
    // This makes 1.2 seconds in total, past the one second of parking.
    Run(0.3f);
    EXPECT_TRUE(camera->allowFollow);
    Run(0.2f);
    // The way back is smoothed, so after this short time the test asks for a clear drop and not
    // for arrival.
    EXPECT_LT(camera->transform().position().y, park.y - 0.5f);
}

TEST_F(Camera, StopsWhenWhatItFollowsIsDestroyedUntilANewOneIsSet) {
    GameObject& gate = world.createObject("GateMarker");
    gate.transform().setPosition({3, 2, 10});
    camera->SetObjectFollow(&gate);
    Run(1);
    world.destroy(gate);
    Frames(1);
    const Vec3 stopped = camera->transform().position();
    Run(1);
    // Compared exactly: no speed left over from the smoothing may carry the camera on.
    EXPECT_EQ(camera->transform().position(), stopped);
    camera->SetObjectFollow(runner);
    Run(2);
    EXPECT_NEAR(camera->transform().position().z, Position().z - 7.5f, 0.05f);
}

TEST_F(Camera, StaysFiniteWithASmoothingTimeOfZeroOrLess) {
    for (const float time : {0.0f, -0.5f}) {
        SCOPED_TRACE(time);
        camera->timeFollow = time;
        // The second pass sends the runner to the opposite lane, so both smoothing times have a
        // distance to cover.
        hero->SetLaneFollowItem(time == 0 ? hero->moveLeftRight : -hero->moveLeftRight);
        Frames(2);
        const Vec3 at = camera->transform().position();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
        // Without a positive smoothing time the camera must be on the runner's line within two
        // frames.
        EXPECT_NEAR(at.x, Position().x, 1e-3f);
    }
}

TEST_F(Camera, TurnsTheShortWayAcrossZeroDegrees) {
    camera->deltaAngle = {14, 10, 0};
    camera->transform().setEulerAngles({14, 350, 0});
    // A turning speed left from earlier frames would add to the turn measured here.
    camera->velocityRotate = {0, 0, 0};
    float before = 20;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        const float yaw = camera->transform().eulerAngles().y;
        // Through 0, never round by 180.
        EXPECT_TRUE(yaw >= 349.9f || yaw <= 10.1f) << yaw;
        // The remainder brings the difference into -180 to 180: a yaw of 350 gives 10 - 350 =
        // -340, which becomes 20.
        const float left = std::abs(std::remainder(10.0f - yaw, 360.0f));
        // The angle left may not grow from frame to frame, which also rules out swinging past the
        // target.
        EXPECT_LE(left, before + 1e-3f);
        before = left;
    }
    EXPECT_LT(before, 0.1f);
}

TEST_F(Camera, ARisingFlightFollowsCloseAndTiltsThePitchUntilTheFollowTimeIsReset) {
    const float pitch = camera->deltaAngle.x;
    ASSERT_FLOAT_EQ(pitch, 14);
    Modules::useRocket = true;
    hero->JumpHero();
    Run(0.1f);
    // During the climb the follow time is worked out from the height, so it changes as the runner
    // rises.
    EXPECT_NEAR(camera->timeFollow, hero->timeLerpJump * Position().y, 0.02f);
    EXPECT_LT(camera->deltaAngle.x, pitch - 5);
    Run(1);
    // The tilt ends level at 0. The reset below must bring back the pitch from before the flight
    // as well as the follow time.
    EXPECT_FLOAT_EQ(camera->deltaAngle.x, 0);
    camera->ResetTimeFollow();
    EXPECT_FLOAT_EQ(camera->deltaAngle.x, pitch);
    EXPECT_FLOAT_EQ(camera->timeFollow, camera->originTimeFollow);
}

TEST_F(Camera, ALaneChangeAndALandingResetTheFollowTime) {
    hero->MoveUp(true);
    EXPECT_FLOAT_EQ(camera->timeFollow, 1.0f);
    ASSERT_TRUE(RunUntil(3, [&] { return hero->doneJumpHero && !hero->checkFalling; }));
    EXPECT_FLOAT_EQ(camera->timeFollow, camera->originTimeFollow);
    // A value that differs from the original time, so that the reset by the lane change can be
    // seen.
    camera->timeFollow = 3;
    hero->MoveLeft(true);
    EXPECT_FLOAT_EQ(camera->timeFollow, camera->originTimeFollow);
}

}  // namespace
}  // namespace tl::test
