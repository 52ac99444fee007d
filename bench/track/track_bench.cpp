// The track's costs on the game's real content: building the whole pool (every scene's blocks),
// the stream's work of one frame in play (moving and recycling the placed blocks, their barriers
// and the spread resets, without physics or drawing), and a drawn frame of the run at 480x800
// (five blocks with their props, the runner, the chaser and the in-run screen).
//
// The drawn frame is measured on the software renderer pinned to two cores:
//   LP_NUM_THREADS=2 taskset -c 2,3 bench/track/bench_track
// Its cpu_ms counter is the work of every thread a frame and main_ms the main thread's share;
// with LP_NUM_THREADS=0 it is the whole frame on one core, which a busy machine disturbs least. Set
// TRAMLOOP_TRACK_SHOTS to a folder to keep a picture of each measured view there.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "app/engine_systems.h"
#include "app/game_start.h"
#include "core/Modules.h"
#include "platform/audio/audio_system.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/physics/body.h"
#include "platform/physics/register_physics.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/storage/settings_store.h"
#include "platform/window/gl_api.h"
#include "run/PageMainGame.h"
#include "track/CreatePoolTerrains.h"
#include "track/TerrainController.h"
#include "track/TrackComponents.h"
#include "tramloop_source_dir.h"

namespace tl {
namespace {

constexpr float kFrame = 1.0f / 60;
const std::filesystem::path kContent = std::filesystem::path(TRAMLOOP_SOURCE_DIR) / "content";

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Saved progress goes to a fresh folder, so the player's own is neither read nor changed.
struct DataFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("tramloop-track-bench-" + std::to_string(::getpid()));
    DataFolder() { std::filesystem::create_directories(path); }
    ~DataFolder() { std::filesystem::remove_all(path); }
};

// The loading scene's pool, built; the world has only what the blocks need to load.
struct PoolWorld {
    World world;
    CreatePoolTerrains* pool = nullptr;

    PoolWorld() {
        Log::setMinimumLevel(LogLevel::warning);
        registerGameComponents();
        registerPhysicsComponents();
        registerAudioComponents();
        registerRenderComponents();
        world.setContentDirectory(kContent);
        // Models are built by the render system; this one draws nothing.
        world.addSystem<RenderSystem>(RenderSystemOptions{.output = RenderOutput::none});
        world.addSystem<AudioSystem>(AudioDeviceOptions{.headless = true},
                                     SoundLibrary::loadFolder(kContent / "sounds"));
        world.loadScene("scenes/Loading.json");
        GameObject* holder = world.find("PoolTerrains");
        pool = holder->getComponent<CreatePoolTerrains>();
        Modules::poolTerrains = holder;
    }
    void build() {
        pool->CallStart();
        while (!pool->IsComplete())
            pool->BuildNextBlock();
    }
};

// Loading the block templates is part of opening the loading scene; the build is what the
// loading screen's bar follows.
void BM_BuildWholePool(benchmark::State& state) {
    int blocks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<PoolWorld>();
        state.ResumeTiming();
        scene->build();
        blocks = scene->pool->totalObject;
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["blocks"] = blocks;
}
BENCHMARK(BM_BuildWholePool)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadTemplatesAndBuildPool(benchmark::State& state) {
    for (auto _ : state) {
        auto scene = std::make_unique<PoolWorld>();
        scene->build();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadTemplatesAndBuildPool)->Unit(benchmark::kMillisecond)->Iterations(5);

// The stream in play over scene 0 at the top speed, after two seconds of running.
struct StreamWorld {
    PoolWorld scene;
    TerrainController* stream = nullptr;

    StreamWorld() {
        Random::seed(5);
        scene.build();
        Modules::RestoreInitialValues();
        Modules::poolTerrains = &scene.pool->gameObject();
        Modules::gameGuide = "NO";
        GameObject& camera = scene.world.createObject("MainCamera");
        camera.setActive(false);
        stream = &camera.addComponent<TerrainController>();
        stream->listIndexScenesNormal = {0, 1, 2};
        stream->listIndexScenesBonus = {3, 4};
        stream->numEditSpeed = 14;
        camera.setActive(true);
        stream->ResetTerrain();
        Modules::statusGame = StatusGame::play;
        Modules::speedGame = 1.5f;
        for (int i = 0; i < 120; ++i)
            scene.world.step(kFrame);
    }
};

// The late update alone: the placed blocks with their barriers and coins move, the block
// behind retires and one is laid (reset over the frames that follow), the score grows.
void BM_StreamLateUpdate(benchmark::State& state) {
    StreamWorld run;
    int laid = 0;
    for (auto _ : state) {
        const ObjectRef first = run.stream->listShowTerrain.front();
        run.stream->MoveTerrain();
        laid += !(run.stream->listShowTerrain.front() == first);
    }
    state.counters["blocks_laid"] = laid;
}
BENCHMARK(BM_StreamLateUpdate)->Unit(benchmark::kMicrosecond);

// A whole frame of the world holding the pool and the stream: the blocks' spread resets and the
// barriers' steps come in, and so does the world's walk over every pooled component, which the
// stream switched off (argument 0) leaves alone.
void BM_StreamWorldFrame(benchmark::State& state) {
    StreamWorld run;
    run.stream->setEnabled(state.range(0) != 0);
    for (auto _ : state)
        run.scene.world.step(kFrame);
}
BENCHMARK(BM_StreamWorldFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The real game in play: tapped, the run-in over, the camera behind the runner.
struct RunScene {
    DataFolder dataDir;
    World world;
    RenderSystem* render = nullptr;

    RunScene(int scene, int code) {
        Log::setMinimumLevel(LogLevel::warning);
        SettingsStore::openCurrent(dataDir.path);
        Modules::RestoreInitialValues();
        Random::seed(11);
        world.setContentDirectory(kContent);
        CommandLine options;
        options.headless = true;
        installEngineSystems(world, options, kContent);
        startGame(world, std::nullopt);
        render = world.system<RenderSystem>();
        Modules::gameGuide = "NO";
        Modules::indexTypeTerrain = scene;
        Modules::indexRunTerrain = code;
        world.step(kFrame);
        if (auto* page = world.find("MainGame/containMainGame/parentCam/MainCamera"))
            page->getComponent<PageMainGame>()->ClickPlayGame(false);
        for (int i = 0; i < 200 && Modules::statusGame != StatusGame::play; ++i)
            world.step(kFrame);
        // The row stands still (as after a stumble): every measured frame shows the same view.
        Modules::speedAddMoreUse = 0;
    }
    ~RunScene() {
        Modules::RestoreInitialValues();
        SettingsStore::setCurrent(nullptr);
    }
    bool draws() const { return render && render->draws(); }
    void finish() { render->context()->gl().Finish(); }
};

// Frames of the run as the game draws them, with the counters that say where the time goes.
// The game flushes each frame and never waits for it, so the renderer's threads fill one
// frame while the main thread steps and sends the next: each iteration is a run of frames
// with one wait at its end, and the counters are per frame.
constexpr int kFramesPerWait = 10;

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void MeasureFrames(benchmark::State& state, RunScene& run, const std::string& shot) {
    if (const char* shots = std::getenv("TRAMLOOP_TRACK_SHOTS"))
        run.render->saveScreenshotOfNextFrame(std::string(shots) + "/" + shot + ".png");
    const double cpuBefore = ProcessCpuSeconds();
    const double mainBefore = ThreadCpuSeconds();
    for (auto _ : state) {
        for (int i = 0; i < kFramesPerWait; ++i)
            run.world.step(kFrame);
        run.finish();
    }
    const double frames = static_cast<double>(state.iterations()) * kFramesPerWait;
    // Every thread's time, the renderer's own included: what a frame costs when cores are free.
    state.counters["cpu_ms"] = (ProcessCpuSeconds() - cpuBefore) * 1000 / frames;
    // The main thread's share: the game, and the renderer's vertices and binning.
    state.counters["main_ms"] = (ThreadCpuSeconds() - mainBefore) * 1000 / frames;
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    const Renderer& renderer = *run.render->renderer();
    state.counters["draw_calls"] = renderer.drawCalls();
    state.counters["vertices"] = static_cast<double>(renderer.drawnVertices());
}

// The run over a scene from one of its codes: (scene, code).
void BM_RunFrame(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    const int code = static_cast<int>(state.range(1));
    RunScene run(scene, code);
    if (!run.draws()) {
        state.SkipWithError("no offscreen context");
        return;
    }
    MeasureFrames(state, run, "run_" + std::to_string(scene) + "_" + std::to_string(code));
}
// Trams parked and ramps in the old town, the harbour's bridge, a station and a tunnel downtown.
BENCHMARK(BM_RunFrame)
    ->Args({0, 4})
    ->Args({0, 9})
    ->Args({1, 2})
    ->Args({1, 5})
    ->Args({2, 1})
    ->Args({2, 3})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

// The bonus road once its fly-in has turned round and it runs forwards.
void BM_BonusRoadFrame(benchmark::State& state) {
    RunScene run(0, 4);
    if (!run.draws()) {
        state.SkipWithError("no offscreen context");
        return;
    }
    auto* stream = run.world.find("MainGame/containMainGame/parentCam/MainCamera")
                       ->getComponent<TerrainController>();
    // Without the jump onto the road the runner is held where it stands through the fly-in, as
    // the jump holds it, and set down on the road once it runs forwards.
    Body* body = Modules::mainCharacter->getComponent<Body>();
    body->setKinematic(true);
    Modules::speedAddMoreUse = 1;
    stream->SetBonusScene();
    for (int i = 0; i < 900 && stream->runFront < 0; ++i)
        run.world.step(kFrame);
    body->setKinematic(false);
    run.world.step(kFrame);
    Modules::speedAddMoreUse = 0;
    MeasureFrames(state, run, "bonus_road");
}
BENCHMARK(BM_BonusRoadFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
}  // namespace tl
