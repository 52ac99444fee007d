#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/scene/world.h"

namespace tl {
namespace {

// Caches keyed on a transform's stamp must see every change of its world placement.
TEST(TransformStamp, ChangesWithOwnAncestorAndParentChangesAndIsNeverReused) {
    World world;
    GameObject& grand = world.createObject("grand");
    GameObject& parentA = world.createObject("parentA");
    GameObject& parentB = world.createObject("parentB");
    GameObject& child = world.createObject("child");
    parentA.setParent(&grand, false);
    child.setParent(&parentA, false);

    std::vector<std::uint64_t> seen{child.transform().version()};
    const auto expectNew = [&](const char* what) {
        (void)child.transform().position();  // a reader cleans the placement in between
        const std::uint64_t now = child.transform().version();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), now), 0) << what;
        seen.push_back(now);
    };
    child.transform().setLocalPosition({1, 0, 0});
    expectNew("own move");
    grand.transform().setLocalPosition({0, 2, 0});
    expectNew("grandparent move");
    grand.transform().setLocalPosition({0, 3, 0});
    grand.transform().setLocalPosition({0, 4, 0});  // twice before a read
    expectNew("grandparent moved twice");
    parentB.transform().setLocalPosition({5, 0, 0});
    child.setParent(&parentB, false);
    expectNew("re-parented");
    child.setParent(&parentA, false);
    expectNew("re-parented back");
    EXPECT_FLOAT_EQ(child.transform().position().y, 4);
}

// A cache of many placements may skip checking each while the latest version stands still.
TEST(TransformStamp, LatestVersionMovesWithAnyChangeAndOnlyThen) {
    World world;
    GameObject& parent = world.createObject("parent");
    GameObject& child = world.createObject("child", &parent);
    GameObject& other = world.createObject("other");
    (void)child.transform().position();

    std::uint64_t before = Transform::latestVersion();
    (void)child.transform().position();
    (void)other.transform().localToWorld();
    EXPECT_EQ(Transform::latestVersion(), before) << "reads change nothing";

    parent.transform().setLocalPosition({1, 0, 0});
    EXPECT_GT(Transform::latestVersion(), before) << "an ancestor move";
    EXPECT_GE(Transform::latestVersion(), child.transform().version());
    before = Transform::latestVersion();
    parent.transform().setLocalPosition({2, 0, 0});  // the child is still dirty from the last move
    EXPECT_GT(Transform::latestVersion(), before) << "a move no descendant was re-stamped for";
    before = Transform::latestVersion();
    other.setParent(&parent, false);
    EXPECT_GT(Transform::latestVersion(), before) << "re-parenting";
}

// A moved ancestor keeps its descendants' axes; a turn anywhere above must still reach them,
// also when it comes while they are out of date from a move.
TEST(TransformPlacement, AgreesWithThePlacementsMultipliedAfterMovesAndTurnsInAnyOrder) {
    World world;
    GameObject& grand = world.createObject("grand");
    GameObject& parent = world.createObject("parent", &grand);
    GameObject& child = world.createObject("child", &parent);
    child.transform().setLocalPosition({1, 2, 3});
    child.transform().setLocalEulerAngles({0, 30, 0});
    parent.transform().setLocalPosition({0, 1, 0});
    const auto expectPlaced = [&](const char* what) {
        Mat4 expected;
        for (const GameObject* o : {&grand, &parent, &child}) {
            const Transform& t = o->transform();
            expected = expected * Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());
        }
        const Mat4& placed = child.transform().localToWorld();
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(placed.m[i], expected.m[i], 1e-5f) << what << ", element " << i;
    };
    expectPlaced("first read");
    grand.transform().setLocalPosition({0, 0, -4});
    expectPlaced("grandparent moved");
    grand.transform().setLocalPosition({0, 0, -5});
    parent.transform().setLocalEulerAngles({0, 0, 90});  // a turn while the child is moved only
    expectPlaced("moved, then parent turned before a read");
    grand.transform().setLocalScale({2, 1, 1});
    grand.transform().setLocalPosition({3, 0, 0});
    (void)child.transform().position();  // a position read leaves the placement out of date
    grand.transform().setLocalEulerAngles({45, 0, 0});
    expectPlaced("scaled, moved, read, turned");
    child.setParent(&grand, true);
    const Vec3 kept = child.transform().position();
    parent.transform().setLocalPosition({9, 9, 9});
    EXPECT_NEAR((child.transform().position() - kept).length(), 0, 1e-5f)
        << "a former parent's move";
}

}  // namespace
}  // namespace tl
