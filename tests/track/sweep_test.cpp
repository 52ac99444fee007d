// The clearing around the runner after a revival: within the radius every barrier group that may
// be cleared is reset and hidden, every collectible too, except barriers marked to stay and
// the collectible kinds the caller keeps; nothing outside the radius is touched.

#include <gtest/gtest.h>

#include "core/Modules.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "track/BarrierController.h"
#include "track/BarrierInformation.h"
#include "track/TrackComponents.h"
#include "track/TrackSweep.h"

namespace tl::test {
namespace {

// A collectible record under the collectibles' type name, with its kind as a plain number and
// a count of the resets it was asked for.
class SweptItem : public Component {
  public:
    static constexpr std::string_view kTypeName = "ItemInformation";
    static void describe(TypeBuilder<SweptItem>& type) {
        type.field("typeItem", &SweptItem::typeItem);
        type.operation("ResetItem", &SweptItem::ResetItem);
    }
    void ResetItem() { ++resets; }
    int typeItem = 0;
    int resets = 0;
};

class Sweep : public ::testing::Test {
  protected:
    void SetUp() override {
        registerTrackComponents();
        ComponentRegistry::instance().add<SweptItem>();
        physics = &world.addSystem<PhysicsWorld>();
    }
    GameObject& Solid(float z, GameObject* parent = nullptr) {
        GameObject& object = world.createObject("Solid", parent);
        object.transform().setPosition({0, 0, z});
        object.addComponent<BoxCollider>();
        return object;
    }
    BarrierController& Barrier(float z, bool neverDestroy) {
        GameObject& group = world.createObject("Group");
        auto& controller = group.addComponent<BarrierController>();
        controller.startNow = true;
        GameObject& part = Solid(z, &group);
        auto& record = part.addComponent<BarrierInformation>();
        record.neverDestroy = neverDestroy;
        record.parentBarrier = &group;
        return controller;
    }
    SweptItem& Item(float z, TypeItems kind) {
        auto& item = Solid(z).addComponent<SweptItem>();
        item.typeItem = static_cast<int>(kind);
        return item;
    }

    World world;
    PhysicsWorld* physics = nullptr;
};

TEST_F(Sweep, ClearsWhatMayGoWithinTheRadiusAndKeepsTheRest) {
    BarrierController& near = Barrier(10, false);
    BarrierController& kept = Barrier(12, true);
    BarrierController& far = Barrier(40, false);
    SweptItem& coin = Item(5, TypeItems::coin);
    SweptItem& gate = Item(6, TypeItems::nextGate);
    SweptItem& road = Item(7, TypeItems::roadBonus);
    SweptItem& tunnelEnd = Item(8, TypeItems::endTunner);
    SweptItem& farCoin = Item(40, TypeItems::coin);
    world.step(1.0f / 60.0f);

    // The revival's radius: rangeReborn x speedGame.
    TrackSweep::ClearAround(*physics, {0, 0, 0}, 25 * 0.78f,
                            {TypeItems::nextGate, TypeItems::roadBonus, TypeItems::endTunner});

    EXPECT_FALSE(near.gameObject().activeSelf());
    EXPECT_FALSE(near.startNow);
    EXPECT_TRUE(kept.gameObject().activeSelf());
    EXPECT_TRUE(far.gameObject().activeSelf());
    EXPECT_EQ(coin.resets, 1);
    EXPECT_FALSE(coin.gameObject().activeSelf());
    for (SweptItem* stays : {&gate, &road, &tunnelEnd, &farCoin}) {
        EXPECT_EQ(stays->resets, 0) << stays->typeItem;
        EXPECT_TRUE(stays->gameObject().activeSelf()) << stays->typeItem;
    }
}

}  // namespace
}  // namespace tl::test
