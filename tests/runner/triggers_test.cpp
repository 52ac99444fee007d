// What the runner passes through: a gate's camera target and its return, the tunnel markers,
// and what the hoverboard's sweep leaves of them.

#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/contact_fixture.h"
#include "track/ItemInformation.h"

namespace tl::test {
namespace {

class Triggers : public ContactFixture {
  protected:
    // A trigger volume with an item record, driven towards the runner under its block.
    ItemInformation& Marker(const std::string& name, TypeItems kind, float z) {
        // The volume hangs under a moving block, as on the track. Each marker has its own block,
        // but all move at 14 units a second and so keep their distances.
        GameObject& block = world.createObject("Block");
        Drive(block, 14);
        GameObject& volume = world.createObject(name, &block);
        volume.transform().setPosition({0, 1.5f, z});
        auto& box = volume.addComponent<BoxCollider>();
        // Spans x from -8 to 8 and, centred at 1.5, y from 0 to 3, so it cannot be missed from any
        // of the lanes at -5, 0 and 5.
        box.setSize({16, 3, 1});
        box.setTrigger(true);
        auto& item = volume.addComponent<ItemInformation>();
        item.typeItem = kind;
        return item;
    }
};

TEST_F(Triggers, AGateTurnsTheCameraOnAFixedPointForTwoSecondsAndTheGateStaysWithItsBlock) {
    ItemInformation& gate = Marker("Gate", TypeItems::nextGate, 5);
    GameObject& target = world.createObject("Target", &gate.gameObject());
    target.transform().setLocalPosition({0, 6, 2});
    gate.pointFllow = &target;
    // The marker object exists only once the runner has passed into the gate; at z = 5 that takes
    // well under a second.
    ASSERT_TRUE(RunUntil(1, [&] { return bool(hero->itemCamera); }));
    const Vec3 marker = hero->itemCamera->transform().position();
    EXPECT_EQ(camera->objectFollow, hero->itemCamera);
    EXPECT_FLOAT_EQ(camera->timeFollow, 0.5f);
    Run(1);
    // The marker stays where the target was; the gate moves on.
    EXPECT_EQ(hero->itemCamera->transform().position(), marker);
    // In one second the gate and its target move about 14 units on, far more than the 5 asked for,
    // while the marker stands still.
    EXPECT_LT(target.transform().position().z, marker.z - 5);
    // Brings the total to 2.1 seconds, just past the two seconds that the camera stays on the
    // marker.
    Run(1.1f);
    EXPECT_FALSE(hero->itemCamera);
    EXPECT_EQ(camera->objectFollow, runner);
    EXPECT_FLOAT_EQ(camera->timeFollow, camera->originTimeFollow);
    // Only the marker goes away. The gate belongs to its block and must be neither destroyed nor
    // switched off.
    EXPECT_FALSE(gate.destroyed());
    EXPECT_TRUE(gate.gameObject().activeSelf());
}

TEST_F(Triggers, AGateWithoutACameraTargetChangesNothing) {
    Marker("Gate", TypeItems::nextGate, 5);
    // In one second the gate moves from z = 5 to about -9, right through the runner.
    Run(1);
    EXPECT_FALSE(hero->itemCamera);
    EXPECT_EQ(camera->objectFollow, runner);
}

TEST_F(Triggers, ATunnelLocksTheHeadStartAndItsEndFreesIt) {
    Modules::allowUseHoverbike = true;
    Marker("Start", TypeItems::startTunner, 3);
    // The markers are 9 units apart, about 0.64 seconds at this speed, so the lock can be seen
    // before the end marker lifts it.
    Marker("End", TypeItems::endTunner, 12);
    ASSERT_TRUE(RunUntil(1, [] { return !Modules::allowUseHoverbike; }));
    ASSERT_TRUE(RunUntil(1.5f, [] { return Modules::allowUseHoverbike; }));
}

TEST_F(Triggers, NothingHappensOutsideThePlay) {
    Modules::allowUseHoverbike = true;
    Modules::statusGame = StatusGame::flyScene;
    Marker("Start", TypeItems::startTunner, 3);
    // Long enough for the marker to pass through the runner, so the unchanged flag comes from the
    // state and not from a miss.
    Run(1);
    EXPECT_TRUE(Modules::allowUseHoverbike);
}

TEST_F(Triggers, TheHoverboardsSweepTakesTheCollectiblesButLeavesGatesAndTunnelMarkers) {
    ItemInformation& key = Marker("Key", TypeItems::key, 20);
    // Set by hand so that the sweep has something to clear; a key that is taken must also stop
    // being active in its record.
    key.startNow = true;
    ItemInformation& gate = Marker("Gate", TypeItems::nextGate, 25);
    ItemInformation& tunnel = Marker("Tunnel", TypeItems::startTunner, 30);
    Modules::useSkis = true;
    // Called without running a frame, so no marker has reached the runner and the changes come
    // from the sweep alone.
    hero->RebornSkis();
    EXPECT_FALSE(key.gameObject().activeSelf());
    EXPECT_FALSE(key.startNow);
    EXPECT_TRUE(gate.gameObject().activeSelf());
    EXPECT_TRUE(tunnel.gameObject().activeSelf());
}

}  // namespace
}  // namespace tl::test
