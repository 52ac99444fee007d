// The clearing around the runner after a revival: within the radius every barrier group that may
// be cleared is reset and hidden, every collectible too, except barriers marked to stay and
// the collectible kinds the caller keeps; nothing outside the radius is touched.

#include <gtest/gtest.h>

#include "core/Modules.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "track/BarrierController.h"
#include "track/BarrierInformation.h"
#include "track/ItemInformation.h"
#include "track/TrackComponents.h"
#include "track/TrackSweep.h"

namespace tl::test {
namespace {

class Sweep : public ::testing::Test {
  protected:
    void SetUp() override {
        registerTrackComponents();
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
    ItemInformation& Item(float z, TypeItems kind) {
        auto& item = Solid(z).addComponent<ItemInformation>();
        item.typeItem = kind;
        item.startNow = true;
        return item;
    }

    World world;
    PhysicsWorld* physics = nullptr;
};

// The revival keeps gates, bonus roads and tunnel ends; the hoverboard's sweep keeps gates and
// both tunnel markers.
TEST_F(Sweep, ClearsWhatMayGoWithinTheRadiusAndKeepsTheRest) {
    struct Case {
        std::initializer_list<TypeItems> keep;
        TypeItems kept, cleared;
    };
    const Case cases[] = {
        {{TypeItems::nextGate, TypeItems::roadBonus, TypeItems::endTunner},
         TypeItems::roadBonus,
         TypeItems::startTunner},
        {{TypeItems::nextGate, TypeItems::startTunner, TypeItems::endTunner},
         TypeItems::startTunner,
         TypeItems::roadBonus},
    };
    for (const Case& c : cases) {
        BarrierController& near = Barrier(10, false);
        BarrierController& kept = Barrier(12, true);
        BarrierController& far = Barrier(40, false);
        ItemInformation& coin = Item(5, TypeItems::coin);
        ItemInformation& gate = Item(6, TypeItems::nextGate);
        ItemInformation& keptKind = Item(7, c.kept);
        ItemInformation& clearedKind = Item(8, c.cleared);
        ItemInformation& farCoin = Item(40, TypeItems::coin);
        world.step(1.0f / 60.0f);

        // rangeReborn x speedGame at the start speed.
        TrackSweep::ClearAround(*physics, {0, 0, 0}, 25 * 0.78f, c.keep);

        EXPECT_FALSE(near.gameObject().activeSelf());
        EXPECT_FALSE(near.startNow);
        EXPECT_TRUE(kept.gameObject().activeSelf());
        EXPECT_TRUE(far.gameObject().activeSelf());
        for (ItemInformation* goes : {&coin, &clearedKind}) {
            EXPECT_FALSE(goes->startNow);
            EXPECT_FALSE(goes->gameObject().activeSelf());
        }
        for (ItemInformation* stays : {&gate, &keptKind, &farCoin}) {
            EXPECT_TRUE(stays->startNow);
            EXPECT_TRUE(stays->gameObject().activeSelf());
        }
        for (GameObject* object : {&near.gameObject(), &kept.gameObject(), &far.gameObject(),
                                   &coin.gameObject(), &gate.gameObject(), &keptKind.gameObject(),
                                   &clearedKind.gameObject(), &farCoin.gameObject()})
            world.destroy(*object);
        world.step(1.0f / 60.0f);
    }
}

}  // namespace
}  // namespace tl::test
