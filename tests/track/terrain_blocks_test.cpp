// Blocks and the pool: building one block per physics step, collecting displays and
// substitutes, putting a block back at once or over the following frames.

#include <gtest/gtest.h>

#include "core/Modules.h"
#include "platform/scene/object.h"
#include "support/track_fixture.h"
#include "track/BarrierController.h"
#include "track/ItemInformation.h"

namespace tl::test {
namespace {

// Builds single blocks without the pool. The startNow flag of an item serves as the trace of a
// restart: ResetItems clears it, and a finished restart has set it again on the items still alive.
class Blocks : public TrackFixture {
  protected:
    // Whether the display's collectible has decided (and appeared) since it was last reset.
    static bool Decided(const ObjectRef& display) {
        return display->getComponent<ItemInformation>()->startNow;
    }
    static void ResetItems(const TerrainInformation& block) {
        // A destroyed display keeps its entry in the list as an empty reference, hence the check
        // before it is used.
        for (const ObjectRef& display : block.listDisplays) {
            if (display)
                display->getComponent<ItemInformation>()->ResetItem();
        }
    }
    // A block with `substitutes` hidden children under containInsteads and `displays` items
    // under containDisplays.
    TerrainInformation& Block(int substitutes, int displays) {
        GameObject& block = world.createObject("Block");
        // The block is put together while inactive and switched on once its containers are
        // assigned. GetStart comes last because it collects the children of those containers into
        // listInsteads and listDisplays, which the tests then index.
        block.setActive(false);
        auto& information = block.addComponent<TerrainInformation>();
        GameObject& insteads = world.createObject("containInsteads", &block);
        GameObject& shown = world.createObject("containDisplays", &block);
        for (int i = 0; i < substitutes; ++i)
            world.createObject("sub" + std::to_string(i), &insteads).setActive(false);
        for (int i = 0; i < displays; ++i)
            world.createObject("item" + std::to_string(i), &shown).addComponent<ItemInformation>();
        information.containInsteads = &insteads;
        information.containDisplays = &shown;
        block.setActive(true);
        information.GetStart();
        return information;
    }
    // Frames until the spread reset is done.
    int FramesToReset(TerrainInformation& block) {
        int frames = 0;
        // The loop ends when the block itself clears startReset, so Restart(true) has to come
        // first. With Restart(false) the flag is already down and the result is 0.
        while (block.startReset) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
};

// The two scenes list 3 and 2 codes, so totalObject is 5 and each physics step adds a fifth. The
// sixth step finds nothing left to build and the fraction stays at 1. The pool is set up by hand
// here because Pool() runs the building to its end, which would hide the fractions in between.
TEST_F(Blocks, ThePoolIsBuiltOneBlockAPhysicsStepAndReportsItsFraction) {
    Template({"A", 10});
    Template({"B", 20});
    GameObject& holder = world.createObject("PoolTerrains");
    auto& built = holder.addComponent<CreatePoolTerrains>();
    EXPECT_EQ(built.GetPercent(), 1);  // nothing to build
    built.listTypeTerrain = templateList;
    built.listSceneTerrain = {ListCodeTerrain({"A", "B", "A"}), ListCodeTerrain({"B", "B"})};
    built.CallStart();
    EXPECT_EQ(built.totalObject, 5);
    std::vector<float> seen = {built.GetPercent()};
    for (int step = 0; step < 6; ++step) {
        world.step(world.time().fixedDeltaTime);
        seen.push_back(built.GetPercent());
    }
    EXPECT_EQ(seen, (std::vector<float>{0, 0.2f, 0.4f, 0.6f, 0.8f, 1, 1}));
    ASSERT_EQ(built.listUseTerrain.size(), 2u);
    const auto& first = built.listUseTerrain[0].listTerrain;
    const auto& second = built.listUseTerrain[1].listTerrain;
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(second.size(), 2u);
    // Both entries come from one template but must be separate objects, since a row can show the
    // same code twice at the same time.
    EXPECT_FALSE(first[0] == first[2]);  // a code twice: two blocks
    EXPECT_FALSE(second[0] == second[1]);
    for (const auto* list : {&first, &second}) {
        for (const ObjectRef& block : *list) {
            EXPECT_EQ(block->parent(), &holder);
            EXPECT_FALSE(block->activeSelf());
        }
    }
    EXPECT_EQ(CreatePoolTerrains::InformationOf(second[0])->codeTerrain, "B");
}

// The collecting order is containDisplays, then the coins, then listObjectChilds. Coins sit one
// level deeper, so "c1" is taken and its "lane" is not. In listObjectChilds an entry with a
// BarrierController is taken itself, while a plain group such as "props" gives its children.
TEST_F(Blocks, DisplaysAndSubstitutesAreCollectedInOrderWithTheirPlaces) {
    GameObject& block = world.createObject("Block");
    auto& information = block.addComponent<TerrainInformation>();
    const auto group = [&](const char* name, std::vector<const char*> children) {
        GameObject& g = world.createObject(name, &block);
        for (const char* child : children) {
            GameObject& c = world.createObject(child, &g);
            // Each child gets its sibling index as z, so "d2" stands at 1. That is the value
            // expected at index 1 of listOriginPointDisplays, which runs parallel to listDisplays.
            c.transform().setLocalPosition({0, 0, static_cast<float>(c.siblingIndex())});
        }
        return &g;
    };
    information.containDisplays = group("containDisplays", {"d1", "d2"});
    information.containInsteads = group("containInsteads", {"s1"});
    GameObject* coins = group("coinDisplays", {});
    world.createObject("c1", &world.createObject("lane", coins));
    information.coinDisplays = coins;
    GameObject* coinSubs = group("coinInsteads", {});
    world.createObject("cs1", &world.createObject("lane", coinSubs));
    information.coinInsteads = coinSubs;
    GameObject& barrier = world.createObject("barrier", &block);
    barrier.addComponent<BarrierController>();
    GameObject* props = group("props", {"p1", "p2"});
    information.listObjectChilds = {&barrier, props};
    information.GetStart();

    std::vector<std::string> displays, substitutes;
    for (const ObjectRef& d : information.listDisplays)
        displays.push_back(d->name());
    for (const ObjectRef& s : information.listInsteads)
        substitutes.push_back(s->name());
    EXPECT_EQ(displays, (std::vector<std::string>{"d1", "d2", "c1", "barrier", "p1", "p2"}));
    EXPECT_EQ(substitutes, (std::vector<std::string>{"s1", "cs1"}));
    EXPECT_EQ(information.listOriginPointDisplays[1], (Vec3{0, 0, 1}));
}

// At ten steps a frame, 12 pieces take 2 frames and 25 + 40 = 65 take 7. The case of 3 + 6 shows
// that steps are not just pieces: nine would fit into one frame, yet two are needed. An empty
// block still takes one frame to finish.
TEST_F(Blocks, ARestartIsDoneAtOnceOrSpreadOverFramesAtTenStepsAFrame) {
    const struct {
        int substitutes, displays, frames;
    } cases[] = {{0, 12, 2}, {25, 40, 7}, {0, 0, 1}, {3, 6, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.displays);
        TerrainInformation& block = Block(c.substitutes, c.displays);
        block.Restart(true);
        // Directly after the call no item has decided yet, which shows that the spread restart
        // leaves the work to the following frames.
        for (const ObjectRef& display : block.listDisplays)
            EXPECT_FALSE(Decided(display));
        EXPECT_EQ(FramesToReset(block), c.frames);
        for (const ObjectRef& display : block.listDisplays)
            EXPECT_TRUE(Decided(display));
        // The spread restart left the items decided, so they are cleared again. Otherwise the
        // checks after Restart(false) would pass even if it did nothing.
        ResetItems(block);
        block.Restart(false);
        EXPECT_FALSE(block.startReset);
        for (const ObjectRef& display : block.listDisplays)
            EXPECT_TRUE(Decided(display));
    }
}

TEST_F(Blocks, SubstitutesStayHiddenUnlessADisplayGivesWayToThem) {
    TerrainInformation& block = Block(2, 0);
    GameObject& barrier = world.createObject("barrier", block.containDisplays.get());
    auto& controller = barrier.addComponent<BarrierController>();
    // With a chance of 0 the barrier does not appear and its objectOther, the second substitute,
    // takes its place.
    controller.percentShow = 0;
    controller.objectOther = &block.listInsteads[1].get()->transform().gameObject();
    // The barrier is added after GetStart, so its entry and its origin point are appended by hand
    // to keep the two lists the same length.
    block.listDisplays.emplace_back(&barrier);
    block.listOriginPointDisplays.push_back({});
    // Both substitutes start visible, so the restart has to hide the first one. The second ends up
    // visible because hiding comes before the displays decide; the other way round it would be
    // hidden again.
    for (const ObjectRef& s : block.listInsteads)
        s->setActive(true);
    block.Restart(false);
    EXPECT_FALSE(block.listInsteads[0]->activeSelf());
    EXPECT_TRUE(block.listInsteads[1]->activeSelf());
    EXPECT_FALSE(barrier.activeSelf());
}

// The pieces were created at the local origin, so that is where the restart returns them.
// Destroying the middle display does not shift the list: the third is still found at index 2 and
// must be reached past the empty entry, both at once and in the spread restart.
TEST_F(Blocks, MovedPiecesGoBackToTheirPlacesAndADestroyedOneIsSkipped) {
    TerrainInformation& block = Block(1, 3);
    for (const auto* list : {&block.listDisplays, &block.listInsteads}) {
        for (const ObjectRef& object : *list)
            object->transform().setLocalPosition({4, 5, 6});
    }
    world.destroy(*block.listDisplays[1]);
    block.Restart(false);
    EXPECT_EQ(block.listDisplays[0]->transform().localPosition(), (Vec3{}));
    EXPECT_TRUE(Decided(block.listDisplays[2]));
    EXPECT_EQ(block.listInsteads[0]->transform().localPosition(), (Vec3{}));
    ResetItems(block);
    block.Restart(true);
    EXPECT_EQ(FramesToReset(block), 1);
    EXPECT_TRUE(Decided(block.listDisplays[2]));
}

// A higher reducedEffect means fewer effects: levels 0 and 1 show the scenery and 2 hides it. The
// closing 0 checks that it comes back. No frame runs between Restart(true) and the check, so this
// switch is not part of the spread work.
TEST_F(Blocks, TheExtraSceneryIsLeftOutAtTheLowestEffectsLevel) {
    TerrainInformation& block = Block(0, 0);
    GameObject& extra = world.createObject("objectTwoSide", &block.gameObject());
    block.objectTwoSide = &extra;
    for (const auto& [level, shown] :
         std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {2, false}, {0, true}}) {
        Modules::reducedEffect = level;
        block.Restart(true);
        EXPECT_EQ(extra.activeSelf(), shown) << level;
    }
}

// Barriers with a speed come first, and within each group the front edge counts, which is z minus
// half the length. "long still" has its front at 12 - 5 = 7 and "still near" at 10 - 1 = 9, so the
// long one leads although its centre is farther away.
TEST_F(Blocks, SortingPutsDrivingBarriersFirstThenEachGroupByPosition) {
    TerrainInformation& block = Block(0, 0);
    const auto barrier = [&](const char* name, float z, float speed, float length) {
        GameObject& object = world.createObject(name, &block.gameObject());
        object.transform().setPosition({0, 0, z});
        auto& controller = object.addComponent<BarrierController>();
        controller.speedMove = speed;
        controller.lengthBarrier = length;
        block.listDisplays.emplace_back(&object);
    };
    barrier("still far", 40, 0, 2);
    barrier("tram far", 60, -0.2f, 14);
    barrier("still near", 10, 0, 2);
    barrier("tram near", 30, -0.3f, 14);
    barrier("long still", 12, 0, 10);  // its front is at 7
    block.SortListDisplays();
    std::vector<std::string> order;
    for (const ObjectRef& d : block.listDisplays)
        order.push_back(d->name());
    EXPECT_EQ(order, (std::vector<std::string>{"tram near", "tram far", "long still", "still near",
                                               "still far"}));
}

}  // namespace
}  // namespace tl::test
