/*
 * Checks what rays, sphere overlaps and world bounds report for boxes and spheres, in scenes built
 * in code and in scenes loaded from JSON. A PhysicsScene supplies the world and its PhysicsWorld,
 * and the tests query that directly, mostly without stepping first. The parameterised table makes
 * one change per row to a scene that has already been stepped and queried, so a stale cached shape
 * shows up as the wrong object hit. The content fixture writes a scene file to a temporary
 * directory and loads it through the world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/content/content_error.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/register_physics.h"
#include "platform/physics/sphere_collider.h"
#include "support/physics_scene.h"

namespace tl::test {
namespace {

// Keeps the order of the query result, so comparing against a list of names also checks the order
// in which colliders are returned.
std::vector<std::string> names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> found;
    for (const Collider* c : colliders)
        found.push_back(c->gameObject().name());
    return found;
}

TEST(Queries, RaysFindTheClosestSolidOutsideTheirOrigin) {
    PhysicsScene scene;
    // Height 1 centred on -0.5 puts the top face at y 0, which makes the ground distances below
    // easy to read.
    scene.box("Ground", {0, -0.5f, 0}, {6, 1, 40}, "MCG-Terrain");
    scene.box("Roof", {0, 3, 0}, {2, 2, 4}, "MCG-Barrier");  // y 2..4
    scene.box("Coin", {0, 6, 0}, {1, 1, 1}, "Default", true);
    const PhysicsWorld& physics = scene.physics;
    const Vec3 down{0, -1, 0};

    const auto fromAbove = physics.raycast({0, 10, 0}, down);
    ASSERT_TRUE(fromAbove);  // the trigger in the way is not seen
    EXPECT_EQ(fromAbove->object->name(), "Roof");
    // The ray starts at y 10 and the roof's top face is at y 4, hence 6.
    EXPECT_FLOAT_EQ(fromAbove->distance, 6);
    EXPECT_EQ(fromAbove->point, (Vec3{0, 4, 0}));
    EXPECT_EQ(fromAbove->normal, (Vec3{0, 1, 0}));
    EXPECT_EQ(fromAbove->layerName, "MCG-Barrier");

    // Starting inside the roof: it is skipped and the ground below is reported.
    const auto fromInside = physics.raycast({0, 3, 0}, {0, -2, 0});
    ASSERT_TRUE(fromInside);
    EXPECT_EQ(fromInside->collider, scene.world.find("Ground")->getComponent<BoxCollider>());
    // The direction has length 2, yet the distance from y 3 to y 0 is reported as 3 and not 1.5:
    // distances are in world units, whatever the length of the direction.
    EXPECT_FLOAT_EQ(fromInside->distance, 3);
    EXPECT_EQ(fromInside->layerName, "MCG-Terrain");

    // The roof is 6 away, just past the limit of 5.9.
    EXPECT_FALSE(physics.raycast({0, 10, 0}, down, 5.9f));
    // With only the terrain layer in the mask, the ray passes through the roof and reaches the
    // ground.
    const std::uint32_t terrain = scene.world.layers().mask({"MCG-Terrain"});
    EXPECT_EQ(physics.raycast({0, 10, 0}, down, 50, terrain)->object->name(), "Ground");
    EXPECT_FALSE(physics.raycast({0, 10, 0}, {0, 1, 0}));
    // A zero direction, like a negative maximum distance, yields no hit rather than an error.
    EXPECT_FALSE(physics.raycast({0, 10, 0}, {}));
    EXPECT_FALSE(physics.raycast({0, 10, 0}, down, -1));

    // Hidden colliders are invisible to rays.
    scene.world.find("Roof")->setActive(false);
    EXPECT_EQ(physics.raycast({0, 10, 0}, down)->object->name(), "Ground");
}

TEST(Queries, RaysHitSpheres) {
    PhysicsScene scene;
    GameObject& ball = scene.world.createObject("Ball");
    ball.transform().setPosition({0, 0, 5});
    ball.transform().setLocalScale({2, 2, 2});
    ball.addComponent<SphereCollider>();  // radius 0.5 scaled to 1
    const auto hit = scene.physics.raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    // The centre is at z 5 and the scaled radius is 1, so the near surface is at z 4.
    EXPECT_FLOAT_EQ(hit->distance, 4);
    EXPECT_EQ(hit->normal, (Vec3{0, 0, -1}));
    // A ray starting at the centre does not report the far side of the sphere, the same rule as
    // for boxes.
    EXPECT_FALSE(scene.physics.raycast({0, 0, 5}, {0, 0, 1}));
}

TEST(Queries, SphereOverlapsIncludeTriggersAndFilterByLayer) {
    PhysicsScene scene;
    // The near face is at z 4.5, within reach of both the radius 9 and radius 10 queries below.
    GameObject& coin = scene.box("Coin", {0, 1, 5}, {1, 1, 1}, "Default", true);
    scene.box("Barrier", {1, 1, 9.8f}, {2, 2, 1}, "MCG-Barrier");  // near face at 9.3
    scene.box("Far", {0, 1, 30}, {2, 2, 1}, "MCG-Barrier");
    const PhysicsWorld& physics = scene.physics;

    using Names = std::vector<std::string>;
    // The barrier spans x 0 to 2 and y 0 to 2, so its closest point to the centre is straight
    // ahead at 9.3: radius 10 reaches it, radius 9 does not.
    EXPECT_EQ(names(physics.overlapSphere({0, 1, 0}, 10)), (Names{"Coin", "Barrier"}));
    EXPECT_EQ(names(physics.overlapSphere({0, 1, 0}, 9)), (Names{"Coin"}));
    // Radius 50 takes in all three boxes, so it is the mask alone that drops the coin.
    EXPECT_EQ(
        names(physics.overlapSphere({0, 1, 0}, 50, scene.world.layers().mask({"MCG-Barrier"}))),
        (Names{"Barrier", "Far"}));
    coin.setActive(false);
    EXPECT_EQ(names(physics.overlapSphere({0, 1, 0}, 10)), (Names{"Barrier"}));
}

TEST(Queries, WorldBoundsFollowTransformsAndShape) {
    PhysicsScene scene;
    GameObject& block = scene.world.createObject("Block");
    block.transform().setLocalScale({2, 2, 2});
    GameObject& piece = scene.world.createObject("Piece", &block);
    // The parent's scale of 2 applies to this offset as well, which puts the piece at world x 2.
    piece.transform().setLocalPosition({1, 0, 0});
    piece.transform().setLocalEulerAngles({0, 90, 0});
    auto& collider = piece.addComponent<BoxCollider>();
    collider.setSize({1, 1, 3});
    collider.setCenter({0, 0.5f, 0});

    // Turned a quarter about y: the 3-long side now lies along x; everything doubled.
    Aabb bounds = collider.worldBounds();
    EXPECT_NEAR(bounds.min.x, 2 - 3, 1e-5f);
    // The length of 3 doubles to 6, giving 3 on either side of x 2. In y, the centre 0.5 and
    // height 1 double to 1 and 2, so the box spans 0 to 2.
    EXPECT_NEAR(bounds.max.x, 2 + 3, 1e-5f);
    EXPECT_NEAR(bounds.min.y, 0, 1e-5f);
    EXPECT_NEAR(bounds.max.z, 1, 1e-5f);

    // Only the parent moves here; the child's collider must still report bounds shifted by 10
    // along z.
    block.transform().setPosition({0, 0, 10});
    bounds = collider.worldBounds();
    EXPECT_NEAR(bounds.centre().z, 10, 1e-5f);
    EXPECT_TRUE(bounds.contains({2, 1, 10}));
    // The half depth along z is 1, so the box ends at z 11.
    EXPECT_FALSE(bounds.contains({2, 1, 12}));
}

struct ChangeCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; whatever they need
    // must be reached through the target.
    void (*change)(GameObject& target);
    const char* hit;  // what a ray down the middle hits afterwards
};

class ChangesReachQueries : public ::testing::TestWithParam<ChangeCase> {};

// The physics world caches shapes; every kind of change must still reach the next query.
TEST_P(ChangesReachQueries, AtOnce) {
    PhysicsScene scene;
    scene.box("Ground", {0, -0.5f, 0}, {6, 1, 40}, "MCG-Terrain");
    GameObject& holder = scene.world.createObject("Holder");
    // Spans x 2.5 to 3.5, so the test ray down x 0 misses it until a change brings it into the
    // way.
    GameObject& target = scene.box("Target", {3, 2, 0}, {1, 1, 1}, "MCG-Barrier");
    // The holder stays at the origin until the ParentMoved case shifts it, and the target with it.
    target.setParent(&holder);
    GameObject& ball = scene.world.createObject("Ball", &target);
    // The ball must be on a layer in the mask, or the cases expecting it could not hit it.
    ball.setLayer(target.layer());
    ball.transform().setLocalPosition({0, 2, 0});
    ball.addComponent<SphereCollider>().setRadius(0.1f);
    const std::uint32_t mask = scene.world.layers().mask({"MCG-Terrain", "MCG-Barrier"});
    // Warm the cache first, by a step and by a query right after it.
    scene.steps(1);
    // Proves that the ray misses the target and the ball beforehand, so a different hit later
    // comes from the change.
    ASSERT_EQ(scene.physics.raycast({0, 10, 0}, {0, -1, 0}, 50, mask)->object->name(), "Ground");

    GetParam().change(target);
    const auto hit = scene.physics.raycast({0, 10, 0}, {0, -1, 0}, 50, mask);
    // A miss becomes an empty name, so it fails as a readable mismatch instead of dereferencing an
    // empty result.
    EXPECT_EQ(hit ? hit->object->name() : "", GetParam().hit);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChangesReachQueries,
    ::testing::Values(
        ChangeCase{"Size",
                   [](GameObject& target) {
                       // Width 7 around x 3 spans -0.5 to 6.5, which now covers the ray at x 0.
                       target.getComponent<BoxCollider>()->setSize({7, 1, 1});
                   },
                   "Target"},
        ChangeCase{"Centre",
                   [](GameObject& target) {
                       // The offset of -3 cancels the target's x of 3, while its transform stays
                       // untouched.
                       target.getComponent<BoxCollider>()->setCenter({-3, 0, 0});
                   },
                   "Target"},
        ChangeCase{"ParentMoved",
                   [](GameObject& target) {
                       // Both target and ball move to x 0. The ball's top is at y 4.1, above the
                       // target's at 2.5, so the ball is hit first.
                       target.parent()->transform().setPosition({-3, 0, 0});
                   },
                   "Ball"},
        ChangeCase{"SphereRadius",
                   [](GameObject& target) {
                       // The ball's centre is at (3, 4, 0), so radius 4 reaches across x 0 while
                       // the ray's start at y 10 stays outside it.
                       target.findChild("Ball")->getComponent<SphereCollider>()->setRadius(4);
                   },
                   "Ball"},
        ChangeCase{"TurnedTrigger",
                   [](GameObject& target) {
                       auto& box = *target.getComponent<BoxCollider>();
                       // Widened first so that the box lies in the ray's path; only its being a
                       // trigger then lets the ray through to the ground.
                       box.setSize({7, 1, 1});
                       box.setTrigger(true);
                   },
                   "Ground"},
        ChangeCase{"ColliderAdded",
                   [](GameObject& target) {
                       GameObject& added = target.world().createObject("Added");
                       added.setLayer(target.layer());
                       added.transform().setPosition({0, 3, 0});
                       // A query in between: no transform moves after it.
                       (void)target.world().system<PhysicsWorld>()->raycast({0, 10, 0}, {0, -1, 0});
                       // Adding the collider must refresh the cache by itself, since the object
                       // was already in place at the last query.
                       added.addComponent<BoxCollider>();
                   },
                   "Added"},
        ChangeCase{"LayerLeftTheMask",
                   [](GameObject& target) {
                       // The wider box would be hit if the old layer were still cached, so seeing
                       // the ground proves the layer change arrived.
                       target.getComponent<BoxCollider>()->setSize({7, 1, 1});
                       target.setLayer(0);
                   },
                   "Ground"}),
    [](const auto& test) { return std::string(test.param.name); });

class PhysicsContent : public ::testing::Test {
  protected:
    void SetUp() override {
        registerPhysicsComponents();
        // Process id and test name keep tests that run in parallel out of each other's
        // directories.
        dir = std::filesystem::temp_directory_path() /
              ("tramloop-physics-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        scene.world.setContentDirectory(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // scene is loaded.
    void write(const std::string& text) { std::ofstream(dir / "scene.json") << text; }
    std::filesystem::path dir;
    PhysicsScene scene;
};

TEST_F(PhysicsContent, FieldsAndSettingsComeFromContent) {
    write(R"({"objects": [
        {"name": "Physics", "components": [{"type": "PhysicsSettings", "gravity": [0, -20, 0],
            "ignoreCollisions": [{"first": "MCG-Hero", "second": "MCG-Barrier"}]}]},
        {"name": "Runner", "layer": "MCG-Hero", "position": [0, 3, 0],
         "components": [{"type": "Body", "mass": 2, "useGravity": true, "isKinematic": false,
                         "interpolate": true}],
         "children": [{"name": "Collider", "layer": "MCG-Hero",
                       "components": [{"type": "BoxCollider", "center": [0, 1, 0],
                                       "size": [1, 2, 1]}]}]},
        {"name": "Coin", "position": [0, 1, 5],
         "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.25}]}]})");
    scene.world.loadScene("scene.json");

    const LayerTable& layers = scene.world.layers();
    EXPECT_EQ(layers.bit("MCG-Hero"), 1u << *layers.index("MCG-Hero"));
    // An unknown layer name adds no bit to the mask.
    EXPECT_EQ(layers.mask({"MCG-Hero", "NoSuchLayer"}), layers.bit("MCG-Hero"));
    EXPECT_EQ(layers.bit("NoSuchLayer"), 0u);
    EXPECT_EQ(scene.physics.gravity(), (Vec3{0, -20, 0}));
    // The content lists hero first and barrier second; asking in the opposite order shows that the
    // rule holds both ways.
    EXPECT_FALSE(scene.physics.layerMatrix().collide(*layers.index("MCG-Barrier"),
                                                     *layers.index("MCG-Hero")));
    EXPECT_TRUE(scene.physics.layerMatrix().collide(0, *layers.index("MCG-Hero")));

    const Body& body = *scene.world.find("Runner")->getComponent<Body>();
    EXPECT_EQ(body.mass(), 2);
    EXPECT_TRUE(body.interpolate());
    const Aabb box =
        scene.world.find("Runner/Collider")->getComponent<BoxCollider>()->worldBounds();
    // The runner stands at y 3 and the box centre is 1 above it, so a height of 2 spans y 3 to 5.
    EXPECT_EQ(box.min, (Vec3{-0.5f, 3, -0.5f}));
    EXPECT_EQ(box.max, (Vec3{0.5f, 5, 0.5f}));
    const auto* coin = scene.world.find("Coin")->getComponent<SphereCollider>();
    EXPECT_TRUE(coin->isTrigger());
    EXPECT_EQ(coin->worldShape().radius, 0.25f);
}

TEST_F(PhysicsContent, BadFieldsNameTheField) {
    write(R"({"objects": [{"name": "Box",
        "components": [{"type": "BoxCollider", "size": "big"}]}]})");
    try {
        scene.world.loadScene("scene.json");
        // Reached only if loading succeeds; an exception of another type is not caught here and
        // fails the test too.
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("size"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace tl::test
