// The collectibles' share of a physics step in play: five blocks' worth of coins and power-ups
// turning and waiting to be shown, and a magnet pulling thirty coins in, against the same
// colliders with no collectible on them (what the physics layer costs alone). The difference
// is the collectibles' update; run in release:
//   taskset -c 2 bench/track/bench_track --benchmark_filter=Collectibles
// Stepping moves nothing: no coin is eaten or retired, so every step does the same work.

#include <benchmark/benchmark.h>

#include <vector>

#include "core/Modules.h"
#include "platform/base/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "track/ItemInformation.h"
#include "track/MagnetController.h"
#include "track/MoveToMagnet.h"
#include "track/TrackComponents.h"

namespace tl {
namespace {

constexpr int kBlocks = 5;
constexpr int kCoinsPerBlock = 30;
// A street block with goals in progress: its power-up, key, two mission tokens and a letter.
constexpr int kItemsPerBlock = 5;
constexpr int kPulledCoins = 30;
constexpr float kStep = 0.02f;

struct CollectiblesWorld {
    World world;
    GameObject* runner = nullptr;
    GameObject* magnet = nullptr;

    explicit CollectiblesWorld(bool withItems) {
        Log::setMinimumLevel(LogLevel::warning);
        Modules::RestoreInitialValues();
        Modules::statusGame = StatusGame::play;
        Modules::gameGuide = "NO";
        registerTrackComponents();
        world.addSystem<PhysicsWorld>();
        runner = &world.createObject("Runner");
        Modules::mainCharacter = runner;
        magnet = &world.createObject("Magnet", runner);
        if (withItems)
            magnet->addComponent<MagnetController>().typeMagnet = TypeMagnet::magnet;
        for (int b = 0; b < kBlocks; ++b) {
            GameObject& block = world.createObject("Block");
            block.transform().setPosition({0, 0, 20.0f + 40.0f * static_cast<float>(b)});
            for (int i = 0; i < kCoinsPerBlock + kItemsPerBlock; ++i) {
                const bool coin = i < kCoinsPerBlock;
                Item(block, {5.0f * static_cast<float>(i % 3 - 1), 1, static_cast<float>(i)},
                     coin ? TypeItems::coin : TypeItems::magnet, withItems);
            }
        }
        // The pulled coins sit far beyond the target's arrival distance and move a hair a step.
        for (int i = 0; i < kPulledCoins; ++i) {
            GameObject& coin =
                Item(world.createObject("Pulled"), {0, 30, 1000.0f + static_cast<float>(i)},
                     TypeItems::coin, withItems);
            if (withItems)
                coin.addComponent<MoveToMagnet>().Begin(*magnet, 1e-6f, 0.1f);
        }
        world.step(kStep);
    }
    ~CollectiblesWorld() { Modules::RestoreInitialValues(); }

    GameObject& Item(GameObject& parent, Vec3 at, TypeItems kind, bool withItem) {
        GameObject& object = world.createObject("Item", &parent);
        object.transform().setLocalPosition(at);
        world.createObject("Mesh", &object);
        object.addComponent<BoxCollider>().setTrigger(true);
        if (withItem) {
            auto& item = object.addComponent<ItemInformation>();
            item.typeItem = kind;
            item.meshShow = &object.child(0);
            item.CallStart();
        }
        return object;
    }
};

void BM_CollectiblesStep(benchmark::State& state, bool withItems) {
    CollectiblesWorld scene(withItems);
    for (auto _ : state)
        scene.world.step(kStep);
}
BENCHMARK_CAPTURE(BM_CollectiblesStep, CollidersOnly, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CollectiblesStep, WithCollectiblesAndAPull, true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl
