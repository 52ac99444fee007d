// The runner's own work in a frame of a run: its per-frame update (the return to the run clip,
// the lane change, the rise), the gestures a player sends and their queue, and the two ground
// rays (both every frame, more often than the game casts them), on a street of 300 solid boxes.
// The world's frame (physics, animation) runs between the measured stretches and is not counted;
// a second benchmark gives the whole frame with the runner for comparison.

#include <benchmark/benchmark.h>

#include <chrono>

#include "core/Modules.h"
#include "platform/animation/animation_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register_physics.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "runner/HeroController.h"
#include "runner/RunnerComponents.h"
#include "tramloop_source_dir.h"

namespace tl {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kSolids = 300;

class Street {
  public:
    Street() {
        registerAnimationComponents();
        registerRenderComponents();
        registerPhysicsComponents();
        registerRunnerComponents();
        world_.setContentDirectory(TRAMLOOP_SOURCE_DIR "/content");
        world_.addSystem<PhysicsWorld>();
        world_.addSystem<AnimationSystem>();
        RenderSystemOptions drawNothing;
        drawNothing.output = RenderOutput::none;
        world_.addSystem<RenderSystem>(drawNothing);

        const int terrain = *world_.layers().add("MCG-Terrain");
        const int barrier = *world_.layers().add("MCG-Barrier");
        Box("Ground", terrain, {0, -0.2f, 0}, {16, 0.4f, 400});
        // Side walls, trains and fences along the street, clear of the runner's lanes near it.
        for (int i = 1; i < kSolids; ++i) {
            const float side = (i % 2 == 0 ? -1.0f : 1.0f) * 9.0f;
            const float z = 6.0f + static_cast<float>(i) * 1.3f;
            Box("Solid" + std::to_string(i), i % 3 == 0 ? terrain : barrier,
                {i % 5 == 0 ? 0 : side, 1.5f, z}, {2, 3, 1});
        }
        GameObject& runner = world_.instantiate(world_.loadTemplate("templates/runner_001.json"),
                                                {0, 0, 0}, Quat::identity());
        hero_ = runner.getComponent<HeroController>();
        Modules::mainCharacter = &runner;
        Modules::gameGuide = "NO";
        Modules::statusGame = StatusGame::play;
        world_.step(kFrame);
        hero_->ReStart();
        for (int i = 0; i < 30; ++i)
            world_.step(kFrame);
    }

    // One frame's gestures, the runner's update and its ground rays; the frame itself is not
    // part of it. A gesture every 20 frames: left, right, up, down, right, left, each often
    // arriving while the runner is busy and so queued.
    void RunnerWork() {
        switch (frame_++ % 120) {
            case 0:
                hero_->MoveLeft(true);
                break;
            case 20:
                hero_->MoveRight(true);
                break;
            case 40:
                hero_->MoveUp(true);
                break;
            case 60:
                hero_->MoveDown(true);
                break;
            case 80:
                hero_->MoveRight(true);
                break;
            case 100:
                hero_->MoveLeft(true);
                break;
            default:
                break;
        }
        hero_->Update();
        benchmark::DoNotOptimize(hero_->CheckNearGround(5.5f));
        benchmark::DoNotOptimize(hero_->GetGroundNear());
    }

    World& world() { return world_; }

  private:
    void Box(const std::string& name, int layer, Vec3 centre, Vec3 size) {
        GameObject& box = world_.createObject(name);
        box.setLayer(layer);
        box.transform().setPosition(centre);
        box.addComponent<BoxCollider>().setSize(size);
    }

    World world_;
    HeroController* hero_ = nullptr;
    long frame_ = 0;
};

void BM_RunnerFrameWork(benchmark::State& state) {
    Street street;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        street.RunnerWork();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        // The frame itself runs unmeasured: physics steps, animation, and the runner's update
        // once more (so its moves go twice as fast as in the game; the work per call is the same).
        street.world().step(kFrame);
    }
}
BENCHMARK(BM_RunnerFrameWork)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole frame of the same street, runner included, for scale.
void BM_StreetFrameWithRunner(benchmark::State& state) {
    Street street;
    for (auto _ : state) {
        street.RunnerWork();
        street.world().step(kFrame);
    }
}
BENCHMARK(BM_StreetFrameWithRunner)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl
