#include <gtest/gtest.h>

#include "support/physics_scene.h"

namespace tl::test {
namespace {

using Kind = PhysicsEvent::Kind;

// The runner's reading of a contact point in its collider's unit frame.
enum class Side { bottom, left, right, front };
Side sideOf(Vec3 unit) {
    if (unit.y < -0.4f)
        return Side::bottom;
    if (unit.x < -0.05f)
        return Side::left;
    if (unit.x > 0.05f)
        return Side::right;
    return Side::front;
}

struct ContactCase {
    const char* name;
    Vec3 feet;
    Vec3 runnerVelocity;
    bool gravity;
    Vec3 boxCentre;
    Vec3 boxSize;
    Vec3 boxPerStep;
    Side side;
    Vec3 normal;  // on the runner's side: from the box towards the runner
};

class ContactGeometry : public ::testing::TestWithParam<ContactCase> {};

TEST_P(ContactGeometry, FirstContactLiesOnTheFaceTheyMetOn) {
    const ContactCase& c = GetParam();
    PhysicsScene scene;
    scene.runner(c.feet);
    scene.body().setUseGravity(c.gravity);
    scene.body().setVelocity(c.runnerVelocity);
    GameObject& box = scene.box("Box", c.boxCentre, c.boxSize);
    box.addComponent<StepMover>().perStep = c.boxPerStep;

    std::vector<PhysicsEvent>& events = scene.runnerLog().events;
    for (int i = 0; i < 100 && events.empty(); ++i)
        scene.steps(1);
    ASSERT_FALSE(events.empty());
    const PhysicsEvent& start = events.front();
    EXPECT_EQ(start.kind, Kind::contactStart);
    EXPECT_EQ(start.other, "Box");
    EXPECT_EQ(start.normal, c.normal);
    EXPECT_EQ(sideOf(scene.unitPoint(start.point)), c.side);

    // The box hears of it too, with the runner's collider and the opposite normal.
    const auto& boxEvents = scene.log(box).events;
    ASSERT_EQ(boxEvents.size(), 1u);
    EXPECT_EQ(boxEvents[0].other, "Collider");
    EXPECT_EQ(boxEvents[0].normal, -c.normal);
    EXPECT_EQ(boxEvents[0].point, start.point);

    // Physics never moves the runner forward or back; x and y contacts push it out to the face.
    EXPECT_EQ(scene.feet().z, c.feet.z);
    const Aabb boxBounds = box.getComponent<BoxCollider>()->worldBounds();
    if (c.side == Side::bottom) {
        EXPECT_NEAR(start.point.y, boxBounds.max.y, 1e-4f);
        EXPECT_NEAR(scene.feet().y, boxBounds.max.y, 1e-4f);
        EXPECT_EQ(scene.body().velocity().y, 0);
    } else if (c.side == Side::left || c.side == Side::right) {
        const float face = c.side == Side::right ? boxBounds.min.x : boxBounds.max.x;
        EXPECT_NEAR(start.point.x, face, 1e-4f);
        EXPECT_NEAR(scene.feet().x + (c.side == Side::right ? 0.5f : -0.5f), face, 1e-4f);
        EXPECT_EQ(scene.body().velocity().x, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContactGeometry,
    ::testing::Values(ContactCase{"LandingOnTheGround",
                                  {0, 3, 0},
                                  {},
                                  true,
                                  {0, -0.5f, 0},
                                  {6, 1, 40},
                                  {},
                                  Side::bottom,
                                  {0, 1, 0}},
                      ContactCase{"LandingOnATrainRoof",
                                  {0, 3.5f, 0},
                                  {},
                                  true,
                                  {0, 1.5f, 4},
                                  {2, 3, 10},
                                  {0, 0, -0.2f},
                                  Side::bottom,
                                  {0, 1, 0}},
                      // Apart along y and z a step before: y closed last, so it is a landing.
                      ContactCase{"DroppingOntoATrainArrivingBelow",
                                  {0, 3.3f, 0},
                                  {},
                                  true,
                                  {0, 1.5f, 6},
                                  {2, 3, 10},
                                  {0, 0, -0.5f},
                                  Side::bottom,
                                  {0, 1, 0}},
                      ContactCase{"FrontalHit",
                                  {0, 0, 0},
                                  {},
                                  false,
                                  {0, 1, 3},
                                  {2, 2, 1},
                                  {0, 0, -0.3f},
                                  Side::front,
                                  {0, 0, -1}},
                      ContactCase{"TrainFaceMidJump",
                                  {0, 1, 0},
                                  {},
                                  false,
                                  {0, 1.5f, 3},
                                  {2, 3, 2},
                                  {0, 0, -0.3f},
                                  Side::front,
                                  {0, 0, -1}},
                      ContactCase{"SideHitChangingLaneRight",
                                  {0, 0, 0},
                                  {8, 0, 0},
                                  false,
                                  {2.2f, 1, 0},
                                  {2, 2, 4},
                                  {},
                                  Side::right,
                                  {-1, 0, 0}},
                      ContactCase{"SideHitChangingLaneLeft",
                                  {0, 0, 0},
                                  {-8, 0, 0},
                                  false,
                                  {-2.2f, 1, 0},
                                  {2, 2, 4},
                                  {},
                                  Side::left,
                                  {1, 0, 0}},
                      // Shown already overlapping from behind: the shallowest axis (z) decides.
                      ContactCase{"ObjectAlreadyBehind",
                                  {0, 0, 0},
                                  {},
                                  false,
                                  {0, 1, -1.2f},
                                  {2, 2, 2},
                                  {},
                                  Side::front,
                                  {0, 0, 1}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Contacts, RestingOnStreamingBlocksNeverFlickers) {
    PhysicsScene scene;
    scene.runner({0, 0.5f, 0});
    // Two ground blocks end to end streaming past; the runner crosses the seam near step 300.
    for (const auto& [name, z] : {std::pair{"BlockA", 40.0f}, std::pair{"BlockB", 140.0f}}) {
        scene.box(name, {0, -0.5f, z}, {6, 1, 100}, "MCG-Terrain")
            .addComponent<StepMover>()
            .perStep = {0, 0, -0.3f};
    }
    float lowest = 0, highest = 0;
    scene.steps(40);
    for (int i = 0; i < 500; ++i) {
        scene.steps(1);
        lowest = std::min(lowest, scene.feet().y);
        highest = std::max(highest, scene.feet().y);
    }
    EXPECT_GT(lowest, -0.01f);
    EXPECT_LT(highest, 1e-4f);
    const auto& events = scene.runnerLog().events;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].other, "BlockA");
    EXPECT_EQ(events[0].kind, Kind::contactStart);
    // The next block is under the runner before the last one leaves it.
    EXPECT_EQ(events[1].other, "BlockB");
    EXPECT_EQ(events[1].kind, Kind::contactStart);
    EXPECT_EQ(sideOf(scene.unitPoint(events[1].point)), Side::bottom);
    EXPECT_EQ(events[2].other, "BlockA");
    EXPECT_EQ(events[2].kind, Kind::contactEnd);
}

struct RemovalCase {
    const char* name;
    void (*remove)(GameObject& ground);
};

class GroundTakenAway : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(GroundTakenAway, EndsTheContactAtOnceAndTheRunnerFalls) {
    PhysicsScene scene;
    scene.runner({0, 0.2f, 0});
    GameObject& holder = scene.world.createObject("Block");
    GameObject& ground = scene.box("Ground", {0, -0.5f, 0}, {6, 1, 40}, "MCG-Terrain");
    ground.setParent(&holder);
    scene.steps(30);
    ASSERT_EQ(scene.runnerLog().count(Kind::contactStart), 1);

    GetParam().remove(ground);
    const auto& events = scene.runnerLog().events;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].kind, Kind::contactEnd);
    EXPECT_EQ(events[1].other, "Ground");
    scene.steps(10);
    EXPECT_LT(scene.feet().y, -0.1f);
    EXPECT_EQ(events.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, GroundTakenAway,
    ::testing::Values(
        RemovalCase{"Hidden", [](GameObject& g) { g.setActive(false); }},
        RemovalCase{"ParentHidden", [](GameObject& g) { g.parent()->setActive(false); }},
        RemovalCase{"ColliderDisabled",
                    [](GameObject& g) { g.getComponent<BoxCollider>()->setEnabled(false); }},
        RemovalCase{"Destroyed", [](GameObject& g) { g.world().destroy(g); }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Contacts, KinematicRunnerPassesThroughSolidsAndStillEntersTriggers) {
    PhysicsScene scene;
    scene.runner({0, 0, 0});
    scene.body().setKinematic(true);
    GameObject& barrier = scene.box("Barrier", {0, 1, 3}, {2, 2, 1}, "MCG-Barrier");
    GameObject& coin = scene.box("Coin", {0, 1, 6}, {1, 1, 1}, "Default", true);
    for (GameObject* o : {&barrier, &coin})
        o->addComponent<StepMover>().perStep = {0, 0, -0.5f};
    scene.steps(30);

    EXPECT_EQ(scene.feet(), (Vec3{0, 0, 0}));
    const auto& events = scene.runnerLog().events;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::triggerEnter);
    EXPECT_EQ(events[0].other, "Coin");
    EXPECT_TRUE(scene.log(barrier).events.empty());
    ASSERT_EQ(scene.log(coin).events.size(), 1u);
    EXPECT_EQ(scene.log(coin).events[0].other, "Collider");
}

TEST(Contacts, TurningKinematicWhileRestingEndsTheContact) {
    PhysicsScene scene;
    scene.runner({0, 0.2f, 0});
    scene.box("Ground", {0, -0.5f, 0}, {6, 1, 40});
    scene.steps(30);
    scene.body().setKinematic(true);
    scene.steps(1);
    EXPECT_EQ(scene.runnerLog().count(Kind::contactEnd), 1);
    scene.steps(20);
    EXPECT_NEAR(scene.feet().y, 0, 1e-4f);
}

TEST(Contacts, TriggerEntersOnceAndAgainWhenShownAgain) {
    PhysicsScene scene;
    scene.runner({0, 0, 0});
    scene.body().setUseGravity(false);
    GameObject& coin = scene.box("Coin", {0.3f, 1, 0}, {1, 1, 1}, "Default", true);
    scene.steps(5);
    EXPECT_EQ(scene.runnerLog().count(Kind::triggerEnter), 1);
    coin.setActive(false);
    scene.steps(2);
    coin.setActive(true);
    scene.steps(2);
    EXPECT_EQ(scene.runnerLog().count(Kind::triggerEnter), 2);
    // Triggers never push.
    EXPECT_EQ(scene.feet(), (Vec3{0, 0, 0}));
    EXPECT_EQ(scene.runnerLog().count(Kind::contactStart), 0);
}

TEST(Contacts, IgnoredLayerPairsNeitherTouchNorPush) {
    PhysicsScene scene;
    scene.runner({0, 0, 0});
    scene.body().setVelocity({8, 0, 0});
    scene.body().setUseGravity(false);
    scene.box("Barrier", {2.2f, 1, 0}, {2, 2, 4}, "MCG-Barrier");
    scene.physics.layerMatrix().setCollide(*scene.world.layers().index("MCG-Hero"),
                                           *scene.world.layers().index("MCG-Barrier"), false);
    scene.steps(20);
    EXPECT_TRUE(scene.runnerLog().events.empty());
    EXPECT_GT(scene.feet().x, 3);
}

TEST(Contacts, BodyMotion) {
    PhysicsScene scene;
    scene.runner({0, 5, 0});
    Body& body = scene.body();
    body.sleep();
    scene.steps(10);
    EXPECT_EQ(scene.feet().y, 5);

    // A velocity change wakes the body; the forward component is dropped.
    body.addForce({0, -7, 3});
    EXPECT_FALSE(body.isSleeping());
    scene.steps(1);
    EXPECT_FLOAT_EQ(body.velocity().y, -7 - 9.81f * 0.02f);
    EXPECT_EQ(body.velocity().z, 0);
    EXPECT_EQ(scene.feet().z, 0);

    body.setMass(2);
    body.setMass(-1);  // refused
    body.setVelocity({});
    body.addForce({4, 0, 0}, ForceMode::impulse);
    EXPECT_FLOAT_EQ(body.velocity().x, 2);
}

}  // namespace
}  // namespace tl::test
