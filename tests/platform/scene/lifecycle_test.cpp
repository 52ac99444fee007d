#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "support/recorder.h"

namespace tl::test {
namespace {

class Lifecycle : public ::testing::Test {
  protected:
    void SetUp() override { journal().clear(); }
    std::vector<std::string> take() { return std::exchange(journal(), {}); }
    World world;
};

using Lines = std::vector<std::string>;

TEST_F(Lifecycle, FrameOrderFollowsThePhases) {
    GameObject& o = world.createObject("o");
    o.addComponent<Recorder>();
    EXPECT_EQ(take(), (Lines{"r:create", "r:enable"}));
    // 0.05 s holds two physics steps of 0.02 s.
    world.step(0.05f);
    EXPECT_EQ(take(), (Lines{"r:start", "r:physics", "r:physics", "r:frame", "r:late"}));
    world.step(0.005f);
    EXPECT_EQ(take(), (Lines{"r:frame", "r:late"}));
}

TEST_F(Lifecycle, InactiveObjectsWaitForTheirFirstActivation) {
    GameObject& parent = world.createObject("parent");
    parent.setActive(false);
    GameObject& child = world.createObject("child", &parent);
    child.addComponent<Recorder>();
    world.step(0.02f);
    EXPECT_TRUE(take().empty());
    parent.setActive(true);
    EXPECT_EQ(take(), (Lines{"r:create", "r:enable"}));
    parent.setActive(false);
    EXPECT_EQ(take(), (Lines{"r:disable"}));
    parent.setActive(true);
    world.step(0.001f);
    EXPECT_EQ(take(), (Lines{"r:enable", "r:start", "r:frame", "r:late"}));
}

TEST_F(Lifecycle, DisabledComponentsSkipUpdatesAndStartWhenEnabled) {
    Recorder& r = world.createObject("o").addComponent<Recorder>();
    r.setEnabled(false);
    take();
    world.step(0.02f);
    EXPECT_EQ(take(), (Lines{}));
    r.setEnabled(true);
    world.step(0.001f);
    EXPECT_EQ(take(), (Lines{"r:enable", "r:start", "r:frame", "r:late"}));
}

TEST_F(Lifecycle, DestroyRunsHooksNowEmptiesHandlesAndStopsUpdates) {
    GameObject& parent = world.createObject("parent");
    GameObject& child = world.createObject("child", &parent);
    Recorder& r = child.addComponent<Recorder>();
    Handle<GameObject> parentHandle = &parent;
    Handle<GameObject> childHandle = &child;
    Handle<Recorder> recorderHandle = &r;
    world.step(0.001f);
    take();
    world.destroy(parent);
    EXPECT_EQ(take(), (Lines{"r:disable", "r:destroy"}));
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(recorderHandle);
    EXPECT_EQ(world.find("parent"), nullptr);
    world.step(0.02f);
    EXPECT_TRUE(take().empty());
}

TEST_F(Lifecycle, ObjectsPutUnderADestroyedParentGoWithItAtTheEndOfTheFrame) {
    GameObject& parent = world.createObject("parent");
    GameObject& other = world.createObject("other");
    other.addComponent<Recorder>().label = "m";
    world.step(0.001f);
    take();
    world.destroy(parent);
    GameObject& late = world.createObject("late", &parent);
    late.addComponent<Recorder>().label = "l";
    other.setParent(&parent, false);
    const Handle<GameObject> lateHandle = &late;
    const Handle<GameObject> otherHandle = &other;
    EXPECT_EQ(take(), (Lines{"m:disable"}));
    world.step(0.02f);
    EXPECT_EQ(take(), (Lines{"m:destroy"}));  // "l" was never active, so never created
    EXPECT_FALSE(lateHandle);
    EXPECT_FALSE(otherHandle);
    world.step(0.02f);
    EXPECT_TRUE(take().empty());
}

TEST_F(Lifecycle, DelayedDestroyWaitsForScaledTime) {
    GameObject& o = world.createObject("o");
    Handle<GameObject> h = &o;
    world.destroy(o, 0.1f);
    world.time().timeScale = 0;
    for (int i = 0; i < 20; ++i)
        world.step(0.02f);
    EXPECT_TRUE(h);
    world.time().timeScale = 1;
    for (int i = 0; i < 6; ++i)
        world.step(0.02f);
    EXPECT_FALSE(h);
}

class Spawner : public Component {
  public:
    static constexpr std::string_view kTypeName = "Spawner";
    void onFrame() override {
        if (!spawned)
            gameObject().addComponent<Recorder>().label = "late";
        spawned = true;
    }
    bool spawned = false;
};

TEST_F(Lifecycle, ComponentsAddedDuringAFrameStartOnTheNext) {
    world.createObject("o").addComponent<Spawner>();
    world.step(0.001f);
    // Created and enabled at once (the label is set just after), started on the next frame.
    EXPECT_EQ(take(), (Lines{"r:create", "r:enable"}));
    world.step(0.001f);
    EXPECT_EQ(take(), (Lines{"late:start", "late:frame", "late:late"}));
}

TEST_F(Lifecycle, HierarchyLookupsAndReparenting) {
    GameObject& root = world.createObject("root");
    GameObject& a = world.createObject("a", &root);
    GameObject& b = world.createObject("b", &a);
    world.createObject("b", &root);  // a direct child wins over a deeper one for findChild
    EXPECT_EQ(root.findPath("a/b"), &b);
    EXPECT_EQ(world.find("root/a/b"), &b);
    EXPECT_EQ(root.findDescendant("b"), &b);  // depth first: a's subtree comes first
    EXPECT_EQ(b.path(), "root/a/b");

    root.transform().setLocalPosition({10, 0, 0});
    a.transform().setLocalPosition({1, 0, 0});
    EXPECT_FLOAT_EQ(b.transform().position().x, 11);
    b.setParent(nullptr, true);
    EXPECT_FLOAT_EQ(b.transform().position().x, 11);
    EXPECT_FLOAT_EQ(b.transform().localPosition().x, 11);
    b.setParent(&root, false);
    EXPECT_FLOAT_EQ(b.transform().position().x, 21);
    EXPECT_EQ(b.siblingIndex(), 2);
    b.setSiblingIndex(0);
    EXPECT_EQ(&root.child(0), &b);
}

}  // namespace
}  // namespace tl::test
