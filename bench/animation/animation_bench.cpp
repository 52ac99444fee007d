// The animation and particle work of a frame on their own: one runner's clip player posing the
// runner's bones as it runs, and the box's burst of sparks and confetti from its start until it
// has removed itself. Nothing is drawn.

#include <benchmark/benchmark.h>

#include "core/Modules.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/clip_player.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register_physics.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "runner/RunnerComponents.h"
#include "tramloop_source_dir.h"

namespace tl {
namespace {

constexpr float kFrame = 1.0f / 60;

class BenchWorld {
  public:
    BenchWorld() {
        registerAnimationComponents();
        registerRenderComponents();
        registerPhysicsComponents();
        registerRunnerComponents();
        world_.setContentDirectory(TRAMLOOP_SOURCE_DIR "/content");
        world_.addSystem<PhysicsWorld>();
        animation_ = &world_.addSystem<AnimationSystem>();
        RenderSystemOptions drawNothing;
        drawNothing.output = RenderOutput::none;
        world_.addSystem<RenderSystem>(drawNothing);
    }
    World& world() { return world_; }
    AnimationSystem& animation() { return *animation_; }

  private:
    World world_;
    AnimationSystem* animation_ = nullptr;
};

// The animate phase of a frame with one runner playing its run clip: sixteen bones posed from
// their curves. The rest of the frame does not run, so the clip's time is all that moves.
void BM_RunnerAnimation(benchmark::State& state) {
    BenchWorld bench;
    World& world = bench.world();
    GameObject& runner = world.instantiate(world.loadTemplate("templates/runner_001.json"),
                                           {0, 0, 0}, Quat::identity());
    Modules::mainCharacter = &runner;
    world.step(kFrame);  // starts the runner's components and sets the frame time
    ClipPlayer* player = runner.getComponent<ClipPlayer>();
    if (!player || !player->play("runNormal")) {
        state.SkipWithError("the runner has no run clip");
        return;
    }
    for (auto _ : state)
        bench.animation().animate(world);
    Modules::mainCharacter = nullptr;
}
BENCHMARK(BM_RunnerAnimation)->Unit(benchmark::kMicrosecond);

// A whole burst, frame by frame: 110 particles thrown out at once, falling and fading until the
// last is gone and the burst removes itself. One iteration is one burst.
void BM_BoxBurst(benchmark::State& state) {
    BenchWorld bench;
    World& world = bench.world();
    const GameObject& burst = world.loadTemplate("templates/box/burst.json");
    long frames = 0;
    for (auto _ : state) {
        const Handle<GameObject> playing = &world.instantiate(burst, {0, 0, 0}, Quat::identity());
        for (int frame = 0; playing && frame < 600; ++frame, ++frames)
            world.step(kFrame);
    }
    state.counters["frames_per_burst"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BoxBurst)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl
