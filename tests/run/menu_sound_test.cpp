// The game as it starts: the one-shot pool and the music reach the state block, the menu's
// music loops on the main page, and one-shot sounds take the first free voice; the music comes
// back when a page returns home.

#include <gtest/gtest.h>

#include "core/Modules.h"
#include "platform/audio/sound_player.h"
#include "platform/scene/object.h"
#include "run/PageMainGame.h"
#include "support/booted_game.h"

namespace tl::test {
namespace {

class MenuSound : public BootedGame {
  protected:
    const SoundPlayer* Music() const {
        const GameObject* page = world.find(kPage);
        return page ? page->getComponent<SoundPlayer>() : nullptr;
    }
};

TEST_F(MenuSound, MusicLoopsOnTheMainPageAndOneShotsTakeAFreeVoice) {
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
    const struct {
        const char* button;
        const char* page;
    } pages[] = {{"buttonHero", "MainGame/containHeroConstruct"},
                 {"buttonTopRun", "MainGame/containAchievement"},
                 {"buttonShop", "MainGame/containShopItem"}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        Click(std::string(kMenu) + p.button);
        ASSERT_TRUE(Shown(p.page));
        ASSERT_FALSE(Shown("MainGame/containMainGame"));
        ASSERT_NE(Music(), nullptr);
        EXPECT_FALSE(Music()->isPlaying());

        const GameObject* home = world.find(p.page)->findDescendant("buttonHome");
        ASSERT_NE(home, nullptr);
        Click(home->path());
        EXPECT_TRUE(Shown("MainGame/containMainGame"));
        EXPECT_TRUE(Music()->isPlaying());
    }
}

}  // namespace
}  // namespace tl::test
