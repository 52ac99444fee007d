/*
 * Boots the whole game for a test and drives it in steps of 1/60 s. SetUp opens the settings store
 * in the test's own directory and resets the shared Modules state before StartGame installs the
 * engine systems and starts the game. Click and Tap only build a script line; Play stamps it with
 * a frame number, gives it to the input system and steps three frames, so a test can look at the
 * result at once.
 */
#include "support/booted_game.h"

#include "app/command_line.h"
#include "app/engine_systems.h"
#include "app/game_start.h"
#include "core/Modules.h"
#include "platform/input/input_script.h"
#include "platform/input/input_system.h"
#include "platform/scene/object.h"
#include "platform/storage/settings_store.h"

namespace tl::test {

bool StartGame(World& world, const std::optional<std::string>& language, int width, int height,
               Drawn drawn) {
    world.setContentDirectory(TRAMLOOP_CONTENT_DIR);
    CommandLine options;
    options.headless = true;
    options.windowWidth = width;
    options.windowHeight = height;
    options.render = drawn == Drawn::everyFrame;
    installEngineSystems(world, options, TRAMLOOP_CONTENT_DIR);
    return startGame(world, language);
}

void BootedGame::SetUp() {
    SettingsStore::openCurrent(dir.path());
    Modules::RestoreInitialValues();
    // These tests read the game, not its pixels.
    ASSERT_TRUE(StartGame(world, std::nullopt, 120, 200));
    Frames(3);
}

void BootedGame::TearDown() {
    Modules::RestoreInitialValues();
    SettingsStore::setCurrent(nullptr);
}

void BootedGame::Frames(int count) {
    for (int i = 0; i < count; ++i)
        world.step(kFrame);
}

void BootedGame::Run(float seconds) {
    // Rounds up to whole steps: 0.04 s steps at 0, 0.0167 and 0.0333, so the world advances three
    // frames, 0.05 s.
    for (float t = 0; t < seconds; t += kFrame)
        world.step(kFrame);
}

void BootedGame::Play(const std::string& line) {
    // A script line starts with its frame number. At frame 100 a click becomes "101 click PATH",
    // so it falls on the next step.
    const InputScriptResult script =
        parseInputScript(std::to_string(world.time().frameCount + 1) + " " + line, "test");
    // A failed assertion leaves Play only; the calling test carries on.
    ASSERT_TRUE(script.script) << script.error;
    world.system<InputSystem>()->playScript(*script.script);
    Frames(3);
}

void BootedGame::Click(const std::string& path) {
    Play("click " + path);
}

void BootedGame::Tap(float x, float y) {
    Play("tap " + std::to_string(x) + " " + std::to_string(y));
}

void BootedGame::StartRun() {
    Modules::gameGuide = "NO";
    Tap(240, 380);
    // Gives up after 600 frames, ten seconds of game time, so a run that never starts fails below
    // instead of hanging.
    for (int frame = 0; frame < 600 && Modules::statusGame != StatusGame::play; ++frame)
        Frames(1);
    ASSERT_EQ(Modules::statusGame, StatusGame::play);
}

bool BootedGame::Shown(const std::string& path) const {
    const GameObject* object = world.find(path);
    // An unknown path counts as not shown, so a misspelt one also gives false.
    return object && object->activeInHierarchy();
}

}  // namespace tl::test
