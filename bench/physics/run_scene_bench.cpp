// One step of the run scene beside the bare physics step (physics_step_bench.cpp, same binary):
// five of the game's busiest blocks streaming towards the runner with every barrier standing,
// the runner from its template with its contact callbacks, the chaser recording its path, the
// run camera, and the rays and overlaps of the collision rules (the ground check after a move,
// the nearby barriers of a bounce-back). The runner jumps now and then, changes lanes, stumbles,
// bounces back and crashes; a crash restarts it. Drawing and sound are left out: the step is
// everything else the game does in a frame of one fixed step (0.02 s), the clips included.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/game_start.h"
#include "core/Modules.h"
#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register_physics.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "runner/CameraController.h"
#include "runner/EnemyController.h"
#include "runner/HeroController.h"
#include "track/BarrierController.h"
#include "track/TerrainInformation.h"

namespace tl {
namespace {

constexpr std::array kBlocks{"A16", "B06", "A15", "A11", "C09"};
constexpr float kTrackSpeed = 11;  // a run's first minute, metres a second
constexpr float kStep = 0.02f;

std::string ContentDirectory() {
    const char* chosen = std::getenv("TRAMLOOP_CONTENT");
    return chosen && *chosen ? chosen : TRAMLOOP_CONTENT_DIR;
}

class RunScene {
  public:
    RunScene() {
        Modules::RestoreInitialValues();
        registerAudioComponents();
        registerAnimationComponents();
        registerRenderComponents();
        registerPhysicsComponents();
        registerGameComponents();
        world_.setContentDirectory(ContentDirectory());
        physics_ = &world_.addSystem<PhysicsWorld>();
        world_.addSystem<AnimationSystem>();
        // Models need a render system; this one draws nothing.
        RenderSystemOptions drawNothing;
        drawNothing.output = RenderOutput::none;
        world_.addSystem<RenderSystem>(drawNothing);
        float z = 0;
        for (const char* code : kBlocks) {
            GameObject& block = world_.instantiate(
                world_.loadTemplate(std::string("templates/blocks/") + code + ".json"));
            const auto* information = block.getComponent<TerrainInformation>();
            const float length = information ? information->lengthTerrain : 40;
            block.transform().setPosition({0, 0, z + length * 0.5f});
            z += length;
            block.setActive(true);
            blocks_.push_back({&block, length});
        }
        rowLength_ = z;
        GameObject& runner = world_.instantiate(world_.loadTemplate("templates/runner_001.json"),
                                                {0, 0, 0}, Quat::identity());
        runner.setActive(true);
        Modules::mainCharacter = &runner;
        hero_ = runner.getComponent<HeroController>();
        GameObject& chaser = world_.instantiate(world_.loadTemplate("templates/chaser.json"),
                                                {0, 0, -10}, Quat::identity());
        chaser.setActive(true);
        chaser_ = chaser.getComponent<EnemyController>();
        world_.createObject("MainCamera").addComponent<CameraController>();
        Modules::gameGuide = "NO";
        for (const Block& block : blocks_)
            StandEverything(block);
        Restart();
        for (int i = 0; i < 10; ++i)
            Step();
    }
    ~RunScene() { Modules::RestoreInitialValues(); }

    void Step() {
        ++steps_;
        if (Modules::statusGame == StatusGame::over)
            Restart();
        if (steps_ % 45 == 0)
            hero_->MoveUp(true);
        if (steps_ % 70 == 0)
            (steps_ % 140 == 0) ? hero_->MoveLeft(true) : hero_->MoveRight(true);
        MoveRow();
        world_.step(kStep);
        // The collision rules' queries, as after a move and at a bounce-back's start.
        benchmark::DoNotOptimize(hero_->CheckNearGround(5.5f));
        hero_->GetCollWhenBack();
    }

    size_t Colliders() const { return physics_->overlapSphere({0, 0, 0}, 1e6f).size(); }
    int Crashes() const { return crashes_; }

  private:
    struct Block {
        GameObject* object;
        float length;
    };

    // Every barrier of the block stands again, as when the stream lays it anew.
    static void StandEverything(const Block& block) {
        for (BarrierController* barrier :
             block.object->getComponentsInChildren<BarrierController>(true)) {
            barrier->gameObject().setActive(true);
            barrier->startNow = true;
        }
    }

    void Restart() {
        if (steps_ > 0)
            ++crashes_;
        Modules::statusGame = StatusGame::play;
        Modules::distanceEnemy = 2;
        hero_->ReStart();
        chaser_->ReStart(false);
    }

    void MoveRow() {
        const float advance = kTrackSpeed * kStep;
        for (const Block& block : blocks_) {
            Vec3 at = block.object->transform().position();
            at.z -= advance;
            const bool passed = at.z < -block.length;
            if (passed)
                at.z += rowLength_;
            block.object->transform().setPosition(at);
            if (passed)
                StandEverything(block);
        }
    }

    World world_;
    PhysicsWorld* physics_ = nullptr;
    std::vector<Block> blocks_;
    float rowLength_ = 0;
    HeroController* hero_ = nullptr;
    EnemyController* chaser_ = nullptr;
    int steps_ = 0;
    int crashes_ = 0;
};

void BM_RunSceneStep(benchmark::State& state) {
    RunScene scene;
    for (auto _ : state)
        scene.Step();
    state.counters["colliders"] = static_cast<double>(scene.Colliders());
    state.counters["crashes"] = static_cast<double>(scene.Crashes());
}
BENCHMARK(BM_RunSceneStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl
