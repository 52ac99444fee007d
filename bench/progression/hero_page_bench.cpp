// The runner page of the real game (the scene "MainGame" with every runner and hoverboard,
// no picture drawn): opening it, which builds the large preview and fills the runner list one
// button per physics step, and switching the runner shown in the preview.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/engine_systems.h"
#include "app/game_start.h"
#include "core/Modules.h"
#include "platform/base/log.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/storage/settings_store.h"
#include "progression/PageConstructHero.h"
#include "tramloop_source_dir.h"

namespace tl {
namespace {

constexpr float kStep = 0.02f;  // one frame, one physics step

// Saved progress goes to a fresh folder, so the player's own is neither read nor changed.
struct DataFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("tramloop-progression-bench-" + std::to_string(::getpid()));
    DataFolder() { std::filesystem::create_directories(path); }
    ~DataFolder() { std::filesystem::remove_all(path); }
};

struct HeroScene {
    DataFolder dataDir;
    World world;
    PageConstructHero* page = nullptr;

    HeroScene() {
        Log::setMinimumLevel(LogLevel::warning);
        SettingsStore::openCurrent(dataDir.path);
        Modules::RestoreInitialValues();
        world.setContentDirectory(std::filesystem::path(TRAMLOOP_SOURCE_DIR) / "content");
        installHeadlessSystems(world, world.contentDirectory());
        startGame(world, std::nullopt);
        for (int i = 0; i < 10; ++i)
            world.step(kStep);
        GameObject* camera = world.find("MainGame/containHeroConstruct/MainCamera");
        page = camera ? camera->getComponent<PageConstructHero>() : nullptr;
    }
    ~HeroScene() {
        Modules::RestoreInitialValues();
        SettingsStore::setCurrent(nullptr);
    }
    void Open() {
        Modules::containMainGame->setActive(false);
        Modules::containHeroConstruct->setActive(true);
        page->CallStart();
        while (page->mesLoadListHero)
            world.step(kStep);
    }
};

HeroScene& Scene() {
    static HeroScene scene;
    return scene;
}

// From the menu to a runner page with its preview built and its list filled.
void BM_OpenRunnerPage(benchmark::State& state) {
    HeroScene& scene = Scene();
    if (!scene.page) {
        state.SkipWithError("no runner page in the scene");
        return;
    }
    for (auto _ : state) {
        scene.Open();
        state.PauseTiming();
        scene.page->ButtonGoHomeClick();
        scene.world.step(kStep);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenRunnerPage)->Unit(benchmark::kMillisecond);

// Pressing a list button: the preview is rebuilt for the next runner, with its voice line.
void BM_SwitchPreviewedRunner(benchmark::State& state) {
    HeroScene& scene = Scene();
    if (!scene.page) {
        state.SkipWithError("no runner page in the scene");
        return;
    }
    scene.Open();
    const std::vector<ObjectRef>& runners = Modules::listHeroUse;
    size_t next = 0;
    for (auto _ : state) {
        next = (next + 1) % runners.size();
        scene.page->ButtonHeroClick(runners[next]->name());
        benchmark::DoNotOptimize(scene.page->heroChooseShow.get());
        // The frame that frees the runner shown before.
        state.PauseTiming();
        scene.world.step(kStep);
        state.ResumeTiming();
    }
    scene.page->ButtonGoHomeClick();
}
BENCHMARK(BM_SwitchPreviewedRunner)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
