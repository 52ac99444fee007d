// The pause of a run in the real scene: the pause button opens the dialog through its set-up,
// which stops the game clock; resuming counts 3, 2, 1 in real time before the clock runs again;
// home from pause banks the run's coins and goes straight to the menu.

#include <gtest/gtest.h>

#include "core/Modules.h"
#include "platform/input/input_system.h"
#include "platform/scene/object.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/text.h"
#include "services/AdsManager.h"
#include "support/booted_game.h"

namespace tl::test {
namespace {

class Pause : public BootedGame {
  protected:
    static constexpr const char* kPause = "MainGame/CanvasDialogs/mesPauseGame";
    static constexpr const char* kCountdown = "MainGame/CanvasDialogs/mesCountTime";

    void StartPausedRun() {
        StartRun();
        Click("MainGame/containMainGame/CanvasMain/containUIPlay/buttonPause");
        ASSERT_TRUE(Shown(kPause));
    }
    std::string CountShown() const {
        const GameObject* countdown = world.find(kCountdown);
        const GameObject* number = countdown ? countdown->findChild("countNumber") : nullptr;
        const Text* text = number ? number->getComponent<Text>() : nullptr;
        return text ? text->text() : std::string();
    }
};

TEST_F(Pause, TheClockStopsUntilTheCountdownAfterResumeEnds) {
    StartPausedRun();
    EXPECT_EQ(world.time().timeScale, 0);
    const double stopped = world.time().time;
    Run(2);
    EXPECT_EQ(world.time().time, stopped);
    EXPECT_TRUE(Shown(kPause));

    Click(std::string(kPause) + "/buttonClose");
    EXPECT_TRUE(Shown(kCountdown));
    EXPECT_EQ(CountShown(), "3");
    Run(1);
    EXPECT_EQ(CountShown(), "2");
    EXPECT_EQ(world.time().timeScale, 0);
    Run(1);
    EXPECT_EQ(CountShown(), "1");
    Run(1.1f);
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_FALSE(Shown(kCountdown));
    EXPECT_FALSE(Shown(kPause));
    EXPECT_EQ(world.find(kCountdown)->findChild("countNumber"), nullptr);
    EXPECT_GT(world.time().time, stopped);
}

TEST_F(Pause, TheBackKeyResumesLikeTheButton) {
    StartPausedRun();
    world.system<InputSystem>()->key(Key::escape);
    Frames(2);
    EXPECT_TRUE(Shown(kCountdown));
    EXPECT_EQ(world.time().timeScale, 0);
}

TEST_F(Pause, HomeBanksTheCoinsKeepsABetterScoreAndGoesToTheMenu) {
    StartPausedRun();
    AdsManager* ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    ads->levelFailAdDelay = 0;
    Modules::indexRunTerrain = -7;
    Modules::totalCoin = 100;
    Modules::coinPlayer = 40;
    Modules::totalScore = 100;
    Modules::scorePlayer = 250;
    Click(std::string(kPause) + "/buttonHome");
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_EQ(Modules::totalCoin, 140);
    EXPECT_EQ(Modules::totalScore, 250);
    EXPECT_EQ(Modules::statusGame, StatusGame::menu);
    EXPECT_FALSE(Shown(kPause));
    EXPECT_TRUE(Shown(std::string(kMenu) + "buttonHero"));
    // Like a game over: the track position is saved and the level-failed advert asked for,
    // but no result page opens.
    EXPECT_GE(Modules::indexRunTerrain, 0);
    EXPECT_EQ(SettingsStore::current().getString("SaveIndexRunTerrain"),
              std::to_string(Modules::indexRunTerrain));
    Frames(1);
    EXPECT_EQ(ads->reachedPage, ReachedPage::LevelFail);
    for (const char* page :
         {"MainGame/containHighScore", "MainGame/containAchievement", "MainGame/containOpenBox"})
        EXPECT_FALSE(Shown(page)) << page;
}

}  // namespace
}  // namespace tl::test
