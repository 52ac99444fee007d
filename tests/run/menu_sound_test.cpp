// The game as it starts: the one-shot pool and the music reach the state block, the menu's
// music loops on the main page, and one-shot sounds take the first free voice; the music comes
// back when a page returns home.

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/engine_systems.h"
#include "app/game_start.h"
#include "core/Modules.h"
#include "platform/audio/sound_player.h"
#include "platform/input/input_script.h"
#include "platform/input/input_system.h"
#include "platform/scene/world.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temp_dir.h"
#include "run/PageMainGame.h"

namespace tl::test {
namespace {

constexpr const char* kPage = "MainGame/containMainGame/parentCam/MainCamera";

class MenuSound : public ::testing::Test {
  protected:
    void SetUp() override {
        SettingsStore::openCurrent(dir.path());
        Modules::RestoreInitialValues();
        world.setContentDirectory(TRAMLOOP_CONTENT_DIR);
        CommandLine options;
        options.headless = true;
        installEngineSystems(world, options, TRAMLOOP_CONTENT_DIR);
        ASSERT_TRUE(startGame(world, std::nullopt));
    }
    void TearDown() override {
        Modules::RestoreInitialValues();
        SettingsStore::setCurrent(nullptr);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.step(1.0f / 60);
    }
    const SoundPlayer* Music() const {
        const GameObject* page = world.find(kPage);
        return page ? page->getComponent<SoundPlayer>() : nullptr;
    }

    TempDir dir;
    World world;
};

TEST_F(MenuSound, MusicLoopsOnTheMainPageAndOneShotsTakeAFreeVoice) {
    Frames(3);
    ASSERT_EQ(Modules::audioSource.size(), 8u);
    ASSERT_TRUE(Modules::audioBackgrond);
    ASSERT_TRUE(Modules::audioButton);
    const GameObject* page = world.find(kPage);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->getComponent<PageMainGame>(), nullptr);
    const SoundPlayer* music = Music();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop());
    EXPECT_EQ(music->clip(), Modules::audioBackgrond->clip());

    Modules::PlayAudioClipFree(Modules::audioButton, false);
    Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
    EXPECT_EQ(Modules::audioSource[0]->clip(), Modules::audioButton);
    EXPECT_EQ(Modules::audioSource[1]->clip(), Modules::audioTapPlay);
    EXPECT_TRUE(Modules::audioSource[1]->isPlaying());
}

TEST_F(MenuSound, MusicComesBackWhenAPageReturnsHome) {
    for (const char* page : {"buttonHero", "buttonTopRun", "buttonShop"}) {
        SCOPED_TRACE(page);
        const std::string menu = "MainGame/containMainGame/CanvasMain/containUIMenu/";
        const InputScriptResult script = parseInputScript(
            std::to_string(world.time().frameCount + 2) + " click " + menu + page, "test");
        ASSERT_TRUE(script.script) << script.error;
        world.system<InputSystem>()->playScript(*script.script);
        Frames(6);
        ASSERT_FALSE(world.find("MainGame/containMainGame")->activeSelf());
        ASSERT_NE(Music(), nullptr);
        EXPECT_FALSE(Music()->isPlaying());

        // Every page's home button resets the main page.
        world.find(kPage)->callOperation("ResetGame");
        Frames(2);
        EXPECT_TRUE(world.find("MainGame/containMainGame")->activeSelf());
        EXPECT_TRUE(Music()->isPlaying());
    }
}

}  // namespace
}  // namespace tl::test
