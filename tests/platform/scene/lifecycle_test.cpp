/*
 * Checks when a World calls the hooks of its components, and how objects are found, moved in the
 * hierarchy and destroyed. The hook tests share one pattern: components write a line per hook into
 * the shared journal, world.step drives the passes, and take returns the lines while emptying the
 * journal, so a comparison covers just what happened since the last take. Lines from the
 * preparation have to be taken before the part under test. The step length picks the passes: a
 * step of 0.001 s gives a frame and a late pass, while 0.05 s also holds physics steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/scene/world.h"
#include "support/recorder.h"

namespace tl::test {
namespace {

class Lifecycle : public ::testing::Test {
  protected:
    // The journal is a static that outlives each test, so lines left by an earlier one have to go
    // first.
    void SetUp() override { journal().clear(); }
    // Swaps an empty list in and returns the old one, so a second take right after the first gives
    // nothing.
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
    // The two physics steps used 0.04 of the 0.05 s. The 0.01 s left over and these 0.005 s make
    // 0.015 s, too little for a third step.
    world.step(0.005f);
    EXPECT_EQ(take(), (Lines{"r:frame", "r:late"}));
}

TEST_F(Lifecycle, InactiveObjectsWaitForTheirFirstActivation) {
    GameObject& parent = world.createObject("parent");
    // The parent has to be off before the component is added, or create and enable would run
    // within addComponent.
    parent.setActive(false);
    GameObject& child = world.createObject("child", &parent);
    child.addComponent<Recorder>();
    world.step(0.02f);
    EXPECT_TRUE(take().empty());
    parent.setActive(true);
    // Both hooks come from setActive itself, before any step; start is still owed.
    EXPECT_EQ(take(), (Lines{"r:create", "r:enable"}));
    parent.setActive(false);
    EXPECT_EQ(take(), (Lines{"r:disable"}));
    parent.setActive(true);
    world.step(0.001f);
    // The component was switched off again before its first frame, so start comes only now, while
    // create is not repeated.
    EXPECT_EQ(take(), (Lines{"r:enable", "r:start", "r:frame", "r:late"}));
}

TEST_F(Lifecycle, DisabledComponentsSkipUpdatesAndStartWhenEnabled) {
    Recorder& r = world.createObject("o").addComponent<Recorder>();
    r.setEnabled(false);
    // Drops the lines of adding the component and of switching it off, which came before the first
    // step.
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
    // Handles are taken while the objects live, to show that they turn empty on destruction. The
    // references above must not be followed after that.
    Handle<GameObject> parentHandle = &parent;
    Handle<GameObject> childHandle = &child;
    Handle<Recorder> recorderHandle = &r;
    // Lets start run first, so that the destruction meets a component already taking part in the
    // passes.
    world.step(0.001f);
    take();
    world.destroy(parent);
    // The child's hooks run inside the destroy call on its parent, and the handles and the lookup
    // by name come up empty without waiting for a step.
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
    // An object can still be created under a destroyed parent until the frame ends, but it is
    // inactive there, so its recorder writes nothing.
    GameObject& late = world.createObject("late", &parent);
    late.addComponent<Recorder>().label = "l";
    // Moving an active object under the destroyed parent disables it at once; its destroy hook
    // waits for the end of the next step.
    other.setParent(&parent, false);
    // Taken after the parent's destruction: these two objects are still alive here and go only
    // with the step below.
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
    // These 20 steps cover 0.4 s of real time, four times the delay, yet at scale zero none of it
    // counts.
    for (int i = 0; i < 20; ++i)
        world.step(0.02f);
    EXPECT_TRUE(h);
    world.time().timeScale = 1;
    // Six steps make 0.12 s. Five would land on 0.1 s, where float rounding could decide the
    // result.
    for (int i = 0; i < 6; ++i)
        world.step(0.02f);
    EXPECT_FALSE(h);
}

class Spawner : public Component {
  public:
    static constexpr std::string_view kTypeName = "Spawner";
    void onFrame() override {
        // The flag keeps it to one new component; without it each further frame would add another
        // recorder.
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
    // The late pass of the first frame left the new component out as well, so its start, frame and
    // late lines come together here.
    world.step(0.001f);
    EXPECT_EQ(take(), (Lines{"late:start", "late:frame", "late:late"}));
}

TEST_F(Lifecycle, AppPauseReachesTheLiveComponentsInCreationOrderAfterOthersAreFreed) {
    auto recorder = [&](const std::string& label) -> Recorder& {
        Recorder& r = world.createObject(label).addComponent<Recorder>();
        r.label = label;
        return r;
    };
    recorder("a");
    // Freed a few at a time and then most of them, so the list is also packed on the way.
    std::vector<GameObject*> doomed;
    for (int i = 0; i < 6; ++i)
        doomed.push_back(&recorder("x" + std::to_string(i)).gameObject());
    recorder("c");
    // Freed on its own first, so that "d" is added to a list that has already lost an entry.
    world.destroy(*doomed[1]);
    world.step(0.001f);
    recorder("d");
    for (GameObject* o : doomed) {
        // This object went with the step above, so its pointer is only compared here and must not
        // be followed.
        if (o != doomed[1])
            world.destroy(*o);
    }
    world.step(0.001f);
    Recorder& e = recorder("e");
    // A disabled component gets no pause hook, which is why "e" is missing from the expected
    // lines.
    e.setEnabled(false);
    take();
    world.setAppPaused(true);
    EXPECT_EQ(take(), (Lines{"a:pause", "c:pause", "d:pause"}));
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
    // With true the world position is kept: b stood at 10 + 1 = 11 under root and a, so without a
    // parent its local x becomes 11.
    b.setParent(nullptr, true);
    EXPECT_FLOAT_EQ(b.transform().position().x, 11);
    EXPECT_FLOAT_EQ(b.transform().localPosition().x, 11);
    // With false the local position is kept instead, so the local 11 under root's 10 gives 21.
    b.setParent(&root, false);
    EXPECT_FLOAT_EQ(b.transform().position().x, 21);
    // A newly attached child goes last, behind a and the other "b".
    EXPECT_EQ(b.siblingIndex(), 2);
    b.setSiblingIndex(0);
    EXPECT_EQ(&root.child(0), &b);
}

// Runs a scripted action in its next frame update, so a test can switch others mid-pass.
class Switcher : public Component {
  public:
    static constexpr std::string_view kTypeName = "Switcher";
    std::function<void()> action;

  protected:
    // The "switch" line is written with or without an action, and marks in the journal where in
    // the pass the switching took place.
    void onFrame() override {
        journal().push_back("switch");
        // The action is taken out of the member before it is called, so it runs in one frame only.
        if (action)
            std::exchange(action, {})();
    }
};

TEST_F(Lifecycle, ComponentsSwitchedDuringAPassRunInOrderOnceOrWait) {
    // Each case changes components from inside the frame pass of s. The creation order is a, s, b,
    // c, so a has already run and b and c are still ahead; c starts out disabled. The expected
    // lines cover that one step, frame pass and late pass together.
    struct Case {
        const char* name;
        std::function<void(World&, Component& a, Switcher& s, Component& b, Component& c)> act;
        Lines frame;
    };
    const Case cases[] = {
        {"off ahead: skipped",
         [](World&, Component&, Switcher&, Component& b, Component&) { b.setEnabled(false); },
         {"a:frame", "switch", "b:disable", "a:late"}},
        {"on ahead: runs in the same pass",
         [](World&, Component&, Switcher&, Component&, Component& c) { c.setEnabled(true); },
         {"a:frame", "switch", "c:enable", "b:frame", "c:frame", "a:late", "b:late", "c:late"}},
        {"off behind: the rest still run",
         [](World&, Component& a, Switcher&, Component&, Component&) { a.setEnabled(false); },
         {"a:frame", "switch", "a:disable", "b:frame", "b:late"}},
        {"off and on behind: waits for the next pass",
         [](World&, Component& a, Switcher&, Component&, Component&) {
             // Its turn in this pass is over, so there is no second "a:frame", but the late pass
             // finds it enabled again.
             a.setEnabled(false);
             a.setEnabled(true);
         },
         {"a:frame", "switch", "a:disable", "a:enable", "b:frame", "a:late", "b:late"}},
        {"off and on ahead: runs once",
         [](World&, Component&, Switcher&, Component& b, Component&) {
             // Leaving and coming back before its turn must neither lose the update of b nor
             // double it.
             b.setEnabled(false);
             b.setEnabled(true);
         },
         {"a:frame", "switch", "b:disable", "b:enable", "b:frame", "a:late", "b:late"}},
        {"the running one off and on: not again",
         [](World&, Component&, Switcher& s, Component&, Component&) {
             // Switcher records no enable or disable, so a repeated turn would show as a second
             // "switch" line.
             s.setEnabled(false);
             s.setEnabled(true);
         },
         {"a:frame", "switch", "b:frame", "a:late", "b:late"}},
        {"one off, a later one on",
         [](World&, Component&, Switcher&, Component& b, Component& c) {
             // One leaves and one joins in the same action, so the number of enabled components
             // stays the same while the set changes.
             b.setEnabled(false);
             c.setEnabled(true);
         },
         {"a:frame", "switch", "b:disable", "c:enable", "c:frame", "a:late", "c:late"}},
        {"destroyed ahead",
         [](World& w, Component&, Switcher&, Component& b, Component&) {
             // The destruction happens in the middle of the pass: both hooks run at once, and b
             // gets neither its frame nor its late update.
             w.destroy(b.gameObject());
         },
         {"a:frame", "switch", "b:disable", "b:destroy", "a:late"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh world per case, so that no switched or destroyed component carries over to the
        // next.
        World w;
        auto recorder = [&](const char* label) -> Recorder& {
            Recorder& r = w.createObject(label).addComponent<Recorder>();
            r.label = label;
            return r;
        };
        Recorder& a = recorder("a");
        Switcher& s = w.createObject("s").addComponent<Switcher>();
        Recorder& b = recorder("b");
        Recorder& c = recorder("c");
        // Gets the start hooks out of the way, for c too, before it is disabled. That is why no
        // case expects a start line.
        w.step(0.001f);
        c.setEnabled(false);
        take();
        // The action refers to the locals of this round, so it has to run before they go, which
        // the next step sees to.
        s.action = [&] { test.act(w, a, s, b, c); };
        w.step(0.001f);
        EXPECT_EQ(take(), test.frame);
    }
}

// Has one pass hook of the three, so the other passes leave it out once they learn that.
class LateOnly : public Component {
  public:
    static constexpr std::string_view kTypeName = "LateOnly";
    std::string label;

  protected:
    // The only hook that writes here, so start, enable and disable leave no trace in the journal.
    void onLateFrame() override { journal().push_back(label + ":late"); }
};

TEST_F(Lifecycle, AComponentWithOnePassHookKeepsItWhateverTheOthersLearn) {
    auto lateOnly = [&](const char* label) -> LateOnly& {
        LateOnly& c = world.createObject(label).addComponent<LateOnly>();
        c.label = label;
        return c;
    };
    LateOnly& a = lateOnly("a");
    world.step(0.05f);  // two physics steps, a frame update and a late one
    EXPECT_EQ(take(), (Lines{"a:late"}));
    // Takes the component out and puts it back after the passes have run once. It must still get
    // its late update, ahead of the newer "b".
    a.setEnabled(false);
    a.setEnabled(true);
    lateOnly("b");
    // The second round repeats the check after "b" has been through one step as well.
    for (int frame = 0; frame < 2; ++frame) {
        world.step(0.05f);
        EXPECT_EQ(take(), (Lines{"a:late", "b:late"}));
    }
}

// Lookups by type see a component through any class it derives from, and never a destroyed one.
class Shape {
  public:
    // Not a Component itself, so it stands for an interface that a component class adds beside its
    // component base.
    virtual ~Shape() = default;
};
class Part : public Component {
  public:
    static constexpr std::string_view kTypeName = "Part";
};
class Wheel : public Part, public Shape {
  public:
    static constexpr std::string_view kTypeName = "Wheel";
};

TEST_F(Lifecycle, LookupsByTypeFindBasesAndInterfacesAndSkipDestroyedOnes) {
    GameObject& o = world.createObject("o");
    Recorder& r = o.addComponent<Recorder>();
    Part& part = o.addComponent<Part>();
    Wheel& wheel = o.addComponent<Wheel>();
    // Asked twice: the second answer comes from what the first one learned.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(o.getComponent<Recorder>(), &r);
        EXPECT_EQ(o.getComponent<Part>(), &part);
        EXPECT_EQ(o.getComponent<Wheel>(), &wheel);
        // The Shape part of a Wheel may lie at another address than the Wheel, so the expected
        // pointer is converted too.
        EXPECT_EQ(o.getComponent<Shape>(), static_cast<Shape*>(&wheel));
        // Each of the three is a Component, and the one added first wins.
        EXPECT_EQ(o.getComponent<Component>(), &r);
        // Wheel derives from Part, so both are listed, in the order they were added.
        EXPECT_EQ(o.getComponentsInChildren<Part>(), (std::vector<Part*>{&part, &wheel}));
    }
    // Destroys just this component. The object stays, and the lookup moves on to the Wheel, the
    // next one that is a Part.
    world.destroy(part);
    EXPECT_EQ(o.getComponent<Part>(), &wheel);
    world.destroy(r);
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(o.getComponent<Component>(), &wheel);
    // The cast goes sideways from the component to its interface, and gives null for a class the
    // object does not have.
    EXPECT_EQ(componentCast<Shape>(wheel), static_cast<Shape*>(&wheel));
    EXPECT_EQ(componentCast<Recorder>(wheel), nullptr);
}

}  // namespace
}  // namespace tl::test
