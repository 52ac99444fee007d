// The game as it starts: the one-shot pool and the music reach the state block, the menu's
// music loops on the main page, and one-shot sounds take the first free voice.

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/engine_systems.h"
#include "app/game_start.h"
#include "core/Modules.h"
#include "platform/audio/sound_player.h"
#include "platform/scene/world.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temp_dir.h"
#include "run/PageMainGame.h"

namespace tl::test {
namespace {

TEST(MenuSound, MusicLoopsOnTheMainPageAndOneShotsTakeAFreeVoice) {
    TempDir dir;
    SettingsStore::openCurrent(dir.path());
    Modules::RestoreInitialValues();
    {
        World world;
        world.setContentDirectory(TRAMLOOP_CONTENT_DIR);
        CommandLine options;
        options.headless = true;
        installEngineSystems(world, options, TRAMLOOP_CONTENT_DIR);
        ASSERT_TRUE(startGame(world, std::nullopt));
        for (int i = 0; i < 3; ++i)
            world.step(1.0f / 60);

        ASSERT_EQ(Modules::audioSource.size(), 8u);
        ASSERT_TRUE(Modules::audioBackgrond);
        ASSERT_TRUE(Modules::audioButton);
        const GameObject* page = world.find("MainGame/containMainGame/parentCam/MainCamera");
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->getComponent<PageMainGame>(), nullptr);
        const SoundPlayer* music = page->getComponent<SoundPlayer>();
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
    Modules::RestoreInitialValues();
    SettingsStore::setCurrent(nullptr);
}

}  // namespace
}  // namespace tl::test
