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

}  // namespace
}  // namespace tl
