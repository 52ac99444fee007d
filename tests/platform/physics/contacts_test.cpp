/*
 * Drops, slides and drives boxes against a runner in a small physics scene, then checks which
 * events both sides hear and where the runner ends up. A row of the main table builds its scene,
 * runs a number of steps, may change something and run more, and then has the runner's event log
 * compared in order before its own final check. A second table takes a contact away from a resting
 * runner in several ways. The single tests after it cover kinematic bodies, triggers, ignored
 * layers and body motion. Step counts and distances belong together, since boxes move by a fixed
 * amount per step.
 */
#include <gtest/gtest.h>

#include <optional>

#include "support/physics_scene.h"

namespace tl::test {
namespace {

using Kind = PhysicsEvent::Kind;

// The runner's reading of a contact point in its collider's unit frame.
enum class Side { bottom, left, right, front };
// The order of the tests matters: a point low on the collider counts as bottom even when it is
// also far to one side. Front is whatever remains, so it also stands for a point on the runner's
// rear face, as the ObjectAlreadyBehind row expects.
Side sideOf(Vec3 unit) {
    if (unit.y < -0.4f)
        return Side::bottom;
    if (unit.x < -0.05f)
        return Side::left;
    if (unit.x > 0.05f)
        return Side::right;
    return Side::front;
}

struct ExpectedEvent {
    Kind kind;
    const char* other;
    // Left empty for contact ends and triggers, and then no side is compared.
    std::optional<Side> side;  // contact starts only
};

// One geometric situation: a fixture, steps before and after an optional change to it, the
// events the runner must receive in order, and where the runner must end up.
struct ContactCase {
    // Also becomes part of the test's name, so it must be unique in the table and made of letters
    // and digits.
    const char* name;
    // A plain function pointer, as are the two below, so a row's lambdas cannot capture and must
    // find what they need in the scene.
    void (*build)(PhysicsScene&);
    int steps;
    std::vector<ExpectedEvent> events;
    void (*check)(PhysicsScene&);
    // Null when the row has just one run of steps; the number of steps after the change is then
    // not used.
    void (*change)(PhysicsScene&) = nullptr;
    int stepsAfterChange = 0;
};

// The distance is per physics step, not per second: -0.3 over ten steps is 3 units.
GameObject& moving(GameObject& object, Vec3 perStep) {
    object.addComponent<StepMover>().perStep = perStep;
    return object;
}

// Gives the bounds as they are at the time of the call, so for a moving box they include the way
// it has come. The name must belong to an object with a box collider, since neither lookup is
// checked.
Aabb boundsOf(PhysicsScene& scene, const char* name) {
    return scene.world.find(name)->getComponent<BoxCollider>()->worldBounds();
}

// Resting on the named box: feet on its top, no vertical speed left.
void restsOn(PhysicsScene& scene, const char* name) {
    EXPECT_NEAR(scene.feet().y, boundsOf(scene, name).max.y, 1e-4f);
    // Compared exactly: landing has to clear the falling speed, not just make it small.
    EXPECT_EQ(scene.body().velocity().y, 0);
}

// Pushed back to the named box's side face, sideways speed gone.
void pushedToSide(PhysicsScene& scene, const char* name, Side side) {
    const Aabb box = boundsOf(scene, name);
    // The side is the runner's own, so a hit on its right means the box's left face, min.x. The
    // runner is half a unit wide to each side of its feet: with a face at x 1.2 the feet must be
    // at 0.7.
    const float face = side == Side::right ? box.min.x : box.max.x;
    EXPECT_NEAR(scene.feet().x + (side == Side::right ? 0.5f : -0.5f), face, 1e-4f);
    EXPECT_EQ(scene.body().velocity().x, 0);
}

class ContactCases : public ::testing::TestWithParam<ContactCase> {};

TEST_P(ContactCases, RunnerReceivesTheseEvents) {
    const ContactCase& c = GetParam();
    PhysicsScene scene;
    c.build(scene);
    // Taken after the build and before the first step, for the check that z never changes.
    const float startZ = scene.feet().z;
    scene.steps(c.steps);
    if (c.change) {
        c.change(scene);
        scene.steps(c.stepsAfterChange);
    }

    const std::vector<PhysicsEvent>& events = scene.runnerLog().events;
    // Stops here on a different count, because the loop uses one index for both lists.
    ASSERT_EQ(events.size(), c.events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(events[i].kind, c.events[i].kind);
        EXPECT_EQ(events[i].other, c.events[i].other);
        if (c.events[i].side) {
            EXPECT_EQ(sideOf(events[i].localPoint), *c.events[i].side);
        }
        // The other object, while active, hears of the same contact seen from its side.
        const GameObject* other = scene.world.find(events[i].other);
        // A hidden object is left out, as with the ground that is switched off. So are trigger
        // entries, which the comparison of contact points and normals below does not cover.
        if (!other || !other->activeInHierarchy() || events[i].kind == Kind::triggerEnter)
            continue;
        bool mirrored = false;
        for (const PhysicsEvent& e : scene.log(*other).events) {
            // The runner's collider sits on a child object named "Collider", and that is the name
            // the other side sees. Both sides must report the same point, with opposite normals.
            mirrored |= e.kind == events[i].kind && e.other == "Collider" &&
                        e.point == events[i].point && e.normal == -events[i].normal;
        }
        EXPECT_TRUE(mirrored);
    }
    // Physics never moves the runner forward or back.
    EXPECT_EQ(scene.feet().z, startZ);
    c.check(scene);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ContactCases,
    ::testing::Values(
        ContactCase{"LandingOnTheGround",
                    [](PhysicsScene& s) {
                        // The ground's top is at y 0. A fall of 3 units takes about 0.78 s, or
                        // some 39 steps of 0.02 s, so 60 steps leave time to come to rest.
                        s.runner({0, 3, 0});
                        s.box("Ground", {0, -0.5f, 0}, {6, 1, 40}, "MCG-Terrain");
                    },
                    60,
                    {{Kind::contactStart, "Ground", Side::bottom}},
                    [](PhysicsScene& s) { restsOn(s, "Ground"); }},
        ContactCase{
            "LandingOnATrainRoof",
            [](PhysicsScene& s) {
                s.runner({0, 3.5f, 0});
                // The roof is at y 3, half a unit below the feet. The train covers z -1 to 9 at
                // first and -7 to 3 after 30 steps, so it stays under the runner at z 0.
                moving(s.box("Train", {0, 1.5f, 4}, {2, 3, 10}, "MCG-Barrier"), {0, 0, -0.2f});
            },
            30,
            {{Kind::contactStart, "Train", Side::bottom}},
            [](PhysicsScene& s) { restsOn(s, "Train"); }},
        // Apart along y and z a step before; y closed last, so it is a landing and the runner is
        // held on the roof even though the train overlaps it less along z than along y.
        ContactCase{
            "FastDropOntoTheFrontOfATrain",
            [](PhysicsScene& s) {
                s.runner({0, 3.9f, 0});
                s.body().setVelocity({0, -25, 0});
                // The feet drop about 0.5 per step, from 3.9 to roughly 3.4 and then 2.9, so they
                // pass the roof at 3 on the second step. The train's front face is at z 0.61, 0.51
                // and 0.41 over the same steps. Other numbers would change which axis closes last.
                moving(s.box("Train", {0, 1.5f, 5.61f}, {2, 3, 10}, "MCG-Barrier"), {0, 0, -0.1f});
            },
            3,
            {{Kind::contactStart, "Train", Side::bottom}},
            [](PhysicsScene& s) { restsOn(s, "Train"); }},
        ContactCase{
            "FrontalHit",
            [](PhysicsScene& s) {
                s.runner({0, 0, 0});
                s.body().setUseGravity(false);
                // The barrier's centre travels from z 3 to 0, right into the runner. That is still
                // one contact start, because the contact lasts while the two overlap, and the
                // runner is not pushed along z.
                moving(s.box("Barrier", {0, 1, 3}, {2, 2, 1}, "MCG-Barrier"), {0, 0, -0.3f});
            },
            10,
            {{Kind::contactStart, "Barrier", Side::front}},
            [](PhysicsScene& s) {
                EXPECT_EQ(s.feet(), (Vec3{0, 0, 0}));
            }},
        ContactCase{
            "TrainFaceMidJump",
            [](PhysicsScene& s) {
                s.runner({0, 1, 0});
                // Without gravity the runner hangs at y 1, inside the train's height of 0 to 3, so
                // it meets the face and not the roof.
                s.body().setUseGravity(false);
                moving(s.box("Train", {0, 1.5f, 3}, {2, 3, 2}, "MCG-Barrier"), {0, 0, -0.3f});
            },
            10,
            {{Kind::contactStart, "Train", Side::front}},
            [](PhysicsScene& s) {
                EXPECT_EQ(s.feet(), (Vec3{0, 1, 0}));
            }},
        ContactCase{"SideHitChangingLaneRight",
                    [](PhysicsScene& s) {
                        s.runner({0, 0, 0});
                        s.body().setUseGravity(false);
                        // At 0.02 s per step this is 0.16 units a step. The gap from the runner's
                        // side at 0.5 to the barrier's face at 1.2 is 0.7, so they meet on the
                        // fifth step of ten.
                        s.body().setVelocity({8, 0, 0});
                        s.box("Barrier", {2.2f, 1, 0}, {2, 2, 4}, "MCG-Barrier");
                    },
                    10,
                    {{Kind::contactStart, "Barrier", Side::right}},
                    [](PhysicsScene& s) { pushedToSide(s, "Barrier", Side::right); }},
        ContactCase{"SideHitChangingLaneLeft",
                    [](PhysicsScene& s) {
                        s.runner({0, 0, 0});
                        s.body().setUseGravity(false);
                        s.body().setVelocity({-8, 0, 0});
                        // The mirror image of the row above: the face is at x -1.2, so the feet
                        // must stop at -0.7.
                        s.box("Barrier", {-2.2f, 1, 0}, {2, 2, 4}, "MCG-Barrier");
                    },
                    10,
                    {{Kind::contactStart, "Barrier", Side::left}},
                    [](PhysicsScene& s) { pushedToSide(s, "Barrier", Side::left); }},
        // Shown already overlapping from behind: the shallowest axis (z) decides, the point lies
        // on its rear face and nothing pushes the runner.
        ContactCase{"ObjectAlreadyBehind",
                    [](PhysicsScene& s) {
                        s.runner({0, 0, 0});
                        s.body().setUseGravity(false);
                        s.box("Barrier", {0, 1, -1.2f}, {2, 2, 2}, "MCG-Barrier");
                    },
                    5,
                    {{Kind::contactStart, "Barrier", Side::front}},
                    [](PhysicsScene& s) {
                        EXPECT_EQ(s.feet(), (Vec3{0, 0, 0}));
                        const PhysicsEvent& start = s.runnerLog().events[0];
                        // The normal in the runner's log points from the other box towards the
                        // runner.
                        EXPECT_EQ(start.normal, (Vec3{0, 0, 1}));
                        EXPECT_FLOAT_EQ(start.point.z, boundsOf(s, "Barrier").max.z);
                    }},
        // Two ground blocks end to end stream past for 500 steps; the runner crosses the seam.
        ContactCase{
            "RestingOnStreamingBlocks",
            [](PhysicsScene& s) {
                s.runner({0, 0.5f, 0});
                moving(s.box("BlockA", {0, -0.5f, 40}, {6, 1, 100}, "MCG-Terrain"), {0, 0, -0.3f});
                // BlockA ends and BlockB begins at z 90, so the seam reaches the runner after 300
                // steps. After 540 steps BlockB covers z -72 to 28 and is still underneath.
                moving(s.box("BlockB", {0, -0.5f, 140}, {6, 1, 100}, "MCG-Terrain"), {0, 0, -0.3f});
            },
            540,
            // The next block is under the runner before the last one leaves it.
            {{Kind::contactStart, "BlockA", Side::bottom},
             {Kind::contactStart, "BlockB", Side::bottom},
             {Kind::contactEnd, "BlockA", std::nullopt}},
            [](PhysicsScene& s) { EXPECT_NEAR(s.feet().y, 0, 1e-4f); }},
        ContactCase{"GroundHiddenUnderTheRunner",
                    [](PhysicsScene& s) {
                        // A fall of 0.2 units takes about ten steps, so the runner is at rest well
                        // before the ground is hidden after step 30.
                        s.runner({0, 0.2f, 0});
                        s.box("Ground", {0, -0.5f, 0}, {6, 1, 40}, "MCG-Terrain");
                    },
                    30,
                    {{Kind::contactStart, "Ground", Side::bottom},
                     {Kind::contactEnd, "Ground", std::nullopt}},
                    [](PhysicsScene& s) { EXPECT_LT(s.feet().y, -0.1f); },
                    [](PhysicsScene& s) { s.world.find("Ground")->setActive(false); },
                    10},
        ContactCase{
            "KinematicRunnerPassesThroughSolidsAndEntersTriggers",
            [](PhysicsScene& s) {
                s.runner({0, 0, 0});
                s.body().setKinematic(true);
                moving(s.box("Barrier", {0, 1, 3}, {2, 2, 1}, "MCG-Barrier"), {0, 0, -0.5f});
                // In 30 steps both boxes move 15 units and pass right through the runner, the coin
                // ending at z -9. Leaving a trigger gives no event, so the entry stays the single
                // one.
                moving(s.box("Coin", {0, 1, 6}, {1, 1, 1}, "Default", true), {0, 0, -0.5f});
            },
            30,
            {{Kind::triggerEnter, "Coin", std::nullopt}},
            [](PhysicsScene& s) {
                EXPECT_EQ(s.feet(), (Vec3{0, 0, 0}));
                // The solid barrier must not hear of a contact either.
                EXPECT_TRUE(s.log(*s.world.find("Barrier")).events.empty());
                const auto& coin = s.log(*s.world.find("Coin")).events;
                ASSERT_EQ(coin.size(), 1u);
                EXPECT_EQ(coin[0].kind, Kind::triggerEnter);
                EXPECT_EQ(coin[0].other, "Collider");
            }}),
    [](const auto& test) { return std::string(test.param.name); });

struct RemovalCase {
    const char* name;
    // Receives the ground and reaches everything else, such as its parent or the runner, from
    // there.
    void (*remove)(GameObject& ground);
};

class ContactTakenAway : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(ContactTakenAway, EndsTheContactAtOnceAndTheRunnerFalls) {
    PhysicsScene scene;
    scene.runner({0, 0.2f, 0});
    // A parent for the ground, needed by the row that hides the ground through it.
    GameObject& holder = scene.world.createObject("Block");
    GameObject& ground = scene.box("Ground", {0, -0.5f, 0}, {6, 1, 40}, "MCG-Terrain");
    ground.setParent(&holder);
    scene.steps(30);
    // Without a contact to begin with, the checks below would prove nothing.
    ASSERT_EQ(scene.runnerLog().count(Kind::contactStart), 1);

    // No step runs between this call and the checks, so the end of the contact has to be reported
    // during the removal itself. One row destroys the ground, so the reference must not be used
    // afterwards.
    GetParam().remove(ground);
    const auto& events = scene.runnerLog().events;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].kind, Kind::contactEnd);
    EXPECT_EQ(events[1].other, "Ground");
    scene.steps(10);
    // Ten steps are 0.2 s of free fall, about 0.2 units, clearly beyond the 0.1 asked for.
    EXPECT_LT(scene.feet().y, -0.1f);
    // The list is a reference to the live log, so this also shows that the later steps did not
    // report the end a second time.
    EXPECT_EQ(events.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ContactTakenAway,
    ::testing::Values(
        RemovalCase{"Hidden", [](GameObject& g) { g.setActive(false); }},
        RemovalCase{"ParentHidden", [](GameObject& g) { g.parent()->setActive(false); }},
        RemovalCase{"ColliderDisabled",
                    [](GameObject& g) { g.getComponent<BoxCollider>()->setEnabled(false); }},
        RemovalCase{"Destroyed", [](GameObject& g) { g.world().destroy(g); }},
        RemovalCase{
            "RunnerColliderDisabled",
            [](GameObject& g) {
                // Takes the contact away from the runner's side, while the ground stays as it was.
                g.world().find("Runner/Collider")->getComponent<BoxCollider>()->setEnabled(false);
            }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Contacts, TurningKinematicWhileRestingEndsTheContact) {
    PhysicsScene scene;
    scene.runner({0, 0.2f, 0});
    scene.box("Ground", {0, -0.5f, 0}, {6, 1, 40});
    scene.steps(30);
    // Here the end of the contact is looked for after one further step, not straight after the
    // call.
    scene.body().setKinematic(true);
    scene.steps(1);
    EXPECT_EQ(scene.runnerLog().count(Kind::contactEnd), 1);
    scene.steps(20);
    // A kinematic body is not pulled down by gravity, so the runner stays at the ground's height
    // although the contact is over.
    EXPECT_NEAR(scene.feet().y, 0, 1e-4f);
}

TEST(Contacts, TriggerEntersOnceAndAgainWhenShownAgain) {
    PhysicsScene scene;
    scene.runner({0, 0, 0});
    scene.body().setUseGravity(false);
    // The coin overlaps the runner from the start and lies off centre, so a solid box here would
    // have something to push against.
    GameObject& coin = scene.box("Coin", {0.3f, 1, 0}, {1, 1, 1}, "Default", true);
    scene.steps(5);
    // Five steps inside the coin give one entry: staying inside is not reported again.
    EXPECT_EQ(scene.runnerLog().count(Kind::triggerEnter), 1);
    coin.setActive(false);
    // These steps run while the coin is hidden, so the overlap is seen to be gone before the coin
    // returns.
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
    // Both layer names must exist in the world, because the lookups are dereferenced unchecked.
    // The pair is switched off before the first step, so no contact can have begun.
    scene.physics.layerMatrix().setCollide(*scene.world.layers().index("MCG-Hero"),
                                           *scene.world.layers().index("MCG-Barrier"), false);
    scene.steps(20);
    EXPECT_TRUE(scene.runnerLog().events.empty());
    // Unhindered, the runner covers 8 * 0.02 * 20 = 3.2 units, while the barrier's face at 1.2
    // would have stopped it at 0.7.
    EXPECT_GT(scene.feet().x, 3);
}

TEST(Contacts, BodyMotion) {
    PhysicsScene scene;
    scene.runner({0, 5, 0});
    Body& body = scene.body();
    body.sleep();
    scene.steps(10);
    // Exact, because a sleeping body does not take part in gravity at all.
    EXPECT_EQ(scene.feet().y, 5);

    // A velocity change wakes the body; the forward component is dropped.
    body.addForce({0, -7, 3});
    EXPECT_FALSE(body.isSleeping());
    scene.steps(1);
    // Without a mode the given vector is added to the velocity as it is, regardless of mass. One
    // step of gravity then adds -9.81 * 0.02, which gives -7.1962.
    EXPECT_FLOAT_EQ(body.velocity().y, -7 - 9.81f * 0.02f);
    EXPECT_EQ(body.velocity().z, 0);
    EXPECT_EQ(scene.feet().z, 0);

    body.setMass(2);
    body.setMass(-1);  // refused
    body.setVelocity({});
    body.addForce({4, 0, 0}, ForceMode::impulse);
    // An impulse is divided by the mass: 4 / 2 = 2, and it shows at once, without a step. Had the
    // mass of -1 been accepted, the result would be -4.
    EXPECT_FLOAT_EQ(body.velocity().x, 2);
}

}  // namespace
}  // namespace tl::test
