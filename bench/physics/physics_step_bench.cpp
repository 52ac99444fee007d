// One physics step of a track like the game's: 5 blocks streaming towards the runner, each with
// 60 solid boxes (ground, side walls, trains, fences, overhead bars) and 12 coin triggers, the
// runner jumping, falling and landing, and the step's queries (4 rays, 1 sphere overlap). The
// bare loop reads the same 300 solid transforms after the same block move, as a floor to compare
// the step against.

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/world.h"

namespace tl {
namespace {

constexpr int kBlocks = 5;
constexpr float kBlockLength = 60;
constexpr float kTrackSpeed = 20;  // metres a second towards the runner
constexpr std::array<float, 3> kLanes{-2, 0, 2};

class Track {
  public:
    Track() : physics_(world_.addSystem<PhysicsWorld>()) {
        LayerTable& layers = world_.layers();
        terrain_ = *layers.add("MCG-Terrain");
        barrier_ = *layers.add("MCG-Barrier");
        hero_ = *layers.add("MCG-Hero");
        for (int i = 0; i < kBlocks; ++i)
            addBlock(i);
        addRunner();
        step();  // settle the first contacts
    }

    // The track moves, then one physics step and, unless left out, the runner's queries.
    void step(bool withQueries = true) {
        moveBlocks();
        if (++stepCount_ % 40 == 0)
            runner_->addForce({0, 8, 0});  // a jump: rise, fall and land again
        physics_.physicsStep(world_);
        if (withQueries)
            query();
    }

    // The same block move, then only a read of every solid's world position.
    float readTransforms() {
        moveBlocks();
        float sum = 0;
        for (const GameObject* solid : solids_)
            sum += solid->transform().position().z;
        return sum;
    }

    size_t solidCount() const { return solids_.size(); }

  private:
    GameObject& box(GameObject& parent, int layer, Vec3 position, Vec3 size) {
        GameObject& object = world_.createObject("Box", &parent);
        object.setLayer(layer);
        object.transform().setLocalPosition(position);
        object.transform().setLocalScale(size);
        object.addComponent<BoxCollider>();
        solids_.push_back(&object);
        return object;
    }

    void addBlock(int index) {
        GameObject& block = world_.createObject("Block", nullptr);
        block.transform().setPosition({0, 0, index * kBlockLength});
        blocks_.push_back(&block);
        // Ground in 4 pieces and side walls in 4 pieces a side: 12 boxes.
        for (int piece = 0; piece < 4; ++piece) {
            const float z = piece * 15 + 7.5f;
            box(block, terrain_, {0, -0.5f, z}, {7, 1, 15});
            box(block, barrier_, {-4, 2, z}, {1, 4, 15});
            box(block, barrier_, {4, 2, z}, {1, 4, 15});
        }
        // 48 barriers: per lane 16 in turn trains (body and roof), fences and overhead bars.
        for (int lane = 0; lane < 3; ++lane) {
            for (int slot = 0; slot < 8; ++slot) {
                const float z = slot * 7.5f + 2 + static_cast<float>(lane);
                const float x = kLanes[lane];
                switch ((slot + lane) % 3) {
                    case 0:  // a train: body and roof
                        box(block, barrier_, {x, 1.4f, z}, {1.8f, 2.8f, 6});
                        box(block, barrier_, {x, 2.9f, z}, {1.6f, 0.2f, 6});
                        break;
                    case 1:  // a fence to jump, with its posts
                        box(block, barrier_, {x, 0.5f, z}, {1.8f, 1, 0.3f});
                        box(block, barrier_, {x, 0.25f, z + 0.5f}, {1.8f, 0.5f, 0.3f});
                        break;
                    default:  // an overhead bar to roll under, on its frame
                        box(block, barrier_, {x, 2.5f, z}, {1.8f, 0.4f, 0.4f});
                        box(block, barrier_, {x, 3.2f, z}, {1.8f, 0.2f, 0.4f});
                        break;
                }
            }
        }
        // 12 coins: sphere triggers along the middle and outer lanes.
        for (int coin = 0; coin < 12; ++coin) {
            GameObject& object = world_.createObject("Coin", &block);
            object.transform().setLocalPosition({kLanes[coin % 3], 1, coin * 5.0f + 1});
            object.addComponent<SphereCollider>().setTrigger(true);
        }
    }

    void addRunner() {
        GameObject& root = world_.createObject("Runner");
        root.setLayer(hero_);
        root.transform().setPosition({0, 0.01f, 0});
        runner_ = &root.addComponent<Body>();
        GameObject& collider = world_.createObject("Collider", &root);
        collider.setLayer(hero_);
        collider.transform().setLocalPosition({0, 1, 0});
        collider.transform().setLocalScale({1, 2, 1});
        collider.addComponent<BoxCollider>();
    }

    void moveBlocks() {
        const float advance = kTrackSpeed * world_.time().fixedDeltaTime;
        for (GameObject* block : blocks_) {
            Vec3 position = block->transform().position();
            position.z -= advance;
            // A block that has passed behind the runner is laid again at the front.
            if (position.z < -kBlockLength)
                position.z += kBlocks * kBlockLength;
            block->transform().setPosition(position);
        }
    }

    void query() {
        const Vec3 at = runner_->transform().position() + Vec3{0, 1, 0};
        const std::uint32_t solids = world_.layers().mask({"MCG-Terrain", "MCG-Barrier"});
        const std::uint32_t barriers = world_.layers().mask({"MCG-Barrier"});
        benchmark::DoNotOptimize(physics_.raycast(at, {0, -1, 0}, 50, solids));
        benchmark::DoNotOptimize(physics_.raycast(at, {0, 0, 1}, 50, barriers));
        benchmark::DoNotOptimize(physics_.raycast(at, {-1, 0, 0}, 3, barriers));
        benchmark::DoNotOptimize(physics_.raycast(at, {1, 0, 0}, 3, barriers));
        benchmark::DoNotOptimize(physics_.overlapSphere(at, 15, barriers));
    }

    World world_;
    PhysicsWorld& physics_;
    int terrain_ = 0;
    int barrier_ = 0;
    int hero_ = 0;
    std::vector<GameObject*> blocks_;
    std::vector<GameObject*> solids_;
    Body* runner_ = nullptr;
    int stepCount_ = 0;
};

void BM_PhysicsStep(benchmark::State& state) {
    Track track;
    for (auto _ : state)
        track.step();
    state.counters["solids"] = static_cast<double>(track.solidCount());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// The same without the 4 rays and the sphere overlap: the difference is what they cost.
void BM_PhysicsStepWithoutQueries(benchmark::State& state) {
    Track track;
    for (auto _ : state)
        track.step(false);
}
BENCHMARK(BM_PhysicsStepWithoutQueries)->Unit(benchmark::kMicrosecond);

void BM_ReadSolidTransforms(benchmark::State& state) {
    Track track;
    for (auto _ : state)
        benchmark::DoNotOptimize(track.readTransforms());
    state.counters["solids"] = static_cast<double>(track.solidCount());
}
BENCHMARK(BM_ReadSolidTransforms)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl
