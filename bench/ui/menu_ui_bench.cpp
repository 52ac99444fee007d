// The UI of the real menu (the game scene "MainGame" as the game opens it, headless at
// 480x800 on the offscreen context): what UiSystem costs per frame to lay the canvases out, to
// lay out and draw them over a cleared frame, the same for the run's screen with six power-up
// timer panels, and the whole frame of the menu for comparison. The run's screen is also laid
// out and its stacked panels stepped without drawing, as a headless run does every frame.
// Every drawn frame is finished before the next, so the GPU's share is counted.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "app/command_line.h"
#include "app/engine_systems.h"
#include "app/game_start.h"
#include "core/Modules.h"
#include "platform/base/log.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/ui_system.h"
#include "platform/window/gl_api.h"
#include "tramloop_source_dir.h"

namespace tl {
namespace {

// Saved progress goes to a fresh folder, so the player's own is neither read nor changed.
struct DataFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("tramloop-ui-bench-" + std::to_string(::getpid()));
    DataFolder() { std::filesystem::create_directories(path); }
    ~DataFolder() { std::filesystem::remove_all(path); }
};

struct MenuScene {
    DataFolder dataDir;
    World world;
    RenderSystem* render = nullptr;
    UiSystem* ui = nullptr;

    MenuScene() {
        Log::setMinimumLevel(LogLevel::warning);
        SettingsStore::openCurrent(dataDir.path);
        Modules::RestoreInitialValues();
        const std::filesystem::path content =
            std::filesystem::path(TRAMLOOP_SOURCE_DIR) / "content";
        world.setContentDirectory(content);
        CommandLine options;
        options.headless = true;
        installEngineSystems(world, options, content);
        startGame(world, std::nullopt);
        render = world.system<RenderSystem>();
        ui = world.system<UiSystem>();
        // Settle the menu's opening animations, fonts and pictures.
        for (int i = 0; i < 30; ++i)
            world.step(1.0f / 60);
    }
    ~MenuScene() {
        Modules::RestoreInitialValues();
        SettingsStore::setCurrent(nullptr);
    }
    bool draws() const { return render && render->draws() && ui; }
    void finish() { render->context()->gl().Finish(); }
    Vec2 screen() const {
        return {static_cast<float>(render->renderer()->frameWidth()),
                static_cast<float>(render->renderer()->frameHeight())};
    }
};

void BM_MenuUiLayout(benchmark::State& state) {
    MenuScene scene;
    if (!scene.ui) {
        state.SkipWithError("no UI system");
        return;
    }
    for (auto _ : state)
        scene.ui->layout();
}
BENCHMARK(BM_MenuUiLayout)->Unit(benchmark::kMicrosecond);

// Benchmarks that draw need the offscreen context; without one they say so and skip.
bool canDraw(const MenuScene& scene, benchmark::State& state) {
    if (!scene.draws())
        state.SkipWithError("no offscreen context");
    return scene.draws();
}

// The run's screen instead of the menu: its counters and six power-up timer panels stacked in
// their two columns, settled.
void ShowRunWithSixPanels(MenuScene& scene) {
    const std::string canvas = "MainGame/containMainGame/CanvasMain/";
    if (GameObject* menu = scene.world.find(canvas + "containUIMenu"))
        menu->setActive(false);
    if (GameObject* run = scene.world.find(canvas + "containUIPlay"))
        run->setActive(true);
    Modules::statusGame = StatusGame::play;
    Modules::totalHeadStart = Modules::totalScoreBooster = 0;
    const TypeItems kinds[] = {TypeItems::hoverboard, TypeItems::sneaker, TypeItems::magnet,
                               TypeItems::jetpack,    TypeItems::xpoint,  TypeItems::hoverbike};
    for (size_t i = 0; i < std::size(kinds); ++i)
        Modules::SetPanelShowItem(kinds[i], Modules::listIconItem.at(i));
    for (int i = 0; i < 60; ++i)
        scene.world.step(1.0f / 60);
}

// What a headless run pays for the UI each frame: the layout, and the physics step of the timer
// panels that stack on their 2D bodies.
void BM_RunScreenUi(benchmark::State& state, bool bodies) {
    MenuScene scene;
    if (!scene.ui) {
        state.SkipWithError("no UI system");
        return;
    }
    ShowRunWithSixPanels(scene);
    for (auto _ : state) {
        if (bodies)
            scene.ui->physicsStep(scene.world);
        else
            scene.ui->layout();
    }
}
BENCHMARK_CAPTURE(BM_RunScreenUi, Layout, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RunScreenUi, BodiesStep, true)->Unit(benchmark::kMicrosecond);

// A cleared frame alone is the floor the UI's own cost sits on.
void BM_MenuFrame(benchmark::State& state, bool withUi, bool runScreen = false) {
    MenuScene scene;
    if (!canDraw(scene, state))
        return;
    if (runScreen)
        ShowRunWithSixPanels(scene);
    Renderer& renderer = *scene.render->renderer();
    for (auto _ : state) {
        renderer.beginFrame({0, 0, 0, 1});
        if (withUi) {
            scene.ui->layout();
            scene.ui->drawOverlay(renderer, scene.screen());
            state.counters["draw_calls"] = renderer.drawCalls();
        }
        renderer.endFrame();
        scene.finish();
    }
}
BENCHMARK_CAPTURE(BM_MenuFrame, ClearedFrameOnly, false)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_MenuFrame, UiLayoutAndDraw, true)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_MenuFrame, RunScreenWithSixTimerPanels, true, true)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_MenuWholeFrame(benchmark::State& state) {
    MenuScene scene;
    if (!canDraw(scene, state))
        return;
    for (auto _ : state) {
        scene.world.step(1.0f / 60);
        scene.finish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MenuWholeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tl
