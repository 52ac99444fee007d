// Spending coins through the real game: a store that holds coins, the shop and the runner page
// pressed by their paths, and what a second launch on the same store loads.

#include <gtest/gtest.h>

#include <string>

#include "platform/device/device.h"
#include "support/game_process.h"

namespace tl::test {
namespace {

constexpr const char* kDeviceId = "0123456789abcdef0123456789abcdef";
const std::string kMenu = "MainGame/containMainGame/CanvasMain/containUIMenu/";
const std::string kShop = "MainGame/containShopItem/Canvas/";
const std::string kHeroes = "MainGame/containHeroConstruct/Canvas/";

// A game whose store already holds saved values, scrambled as the game scrambles them.
class StoredGame {
  public:
    // Only the coins are saved, so everything else starts at its fresh-install value.
    explicit StoredGame(int coins) {
        game.setSavedValues(kDeviceId, {{"SaveCoin", std::to_string(coins)}});
    }
    // Runs the script for `frames` frames and returns the state dump.
    nlohmann::json Play(const std::string& script, int frames) {
        // Every call uses the same GameProcess and so the same data folder. A second Play is
        // therefore a relaunch on what the first one saved, and the order of calls within a test
        // matters.
        const GameRun run = game.run({"--frames", std::to_string(frames), "--seed", "2", "--input",
                                      game.writeScript(script).string(), "--dump-state", "-"});
        // ASSERT cannot be used in a function that returns a value, so a failed run is recorded
        // here and comes back as a null value. Callers check is_null() first and stop before they
        // index into it.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.exitCode == 0 ? run.state() : nlohmann::json();
    }

    GameProcess game;
};

TEST(Economy, AnUpgradeBoughtInTheShopIsPaidSavedAndKeptAfterAReload) {
    // The upgrade costs 500 coins: 20000 - 500 = 19500, with its level going from 0 to 1. The
    // clicks at frames 3, 8 and 14 are spaced out so that each page or tab is there before the
    // next press.
    StoredGame stored(20000);
    const nlohmann::json bought =
        stored.Play("3 click " + kMenu + "buttonShop\n" + "8 click " + kShop +
                        "panelBuyItem/Tabs/TabUpgrades\n" + "14 click " + kShop +
                        "panelUpgrades/List/AllElements/Jetpack/Top/ButtonBuy\n",
                    30);
    ASSERT_FALSE(bought.is_null());
    EXPECT_EQ(bought["Modules"]["totalCoin"], 19500);
    EXPECT_EQ(bought["Modules"]["levelUpgradeRocket"], 1);
    EXPECT_EQ(bought["ui"]["pages"]["MainGame/containShopItem"]["texts"]
                    ["Canvas/Counters/Coins/textCoin"],
              "19500");

    // An empty script presses nothing, so the coins and the level seen here can only come from the
    // store.
    const nlohmann::json reloaded = stored.Play("", 3);
    ASSERT_FALSE(reloaded.is_null());
    EXPECT_EQ(reloaded["Modules"]["totalCoin"], 19500);
    EXPECT_EQ(reloaded["Modules"]["levelUpgradeRocket"], 1);
}

TEST(Economy, ARunnerBoughtOnTheRunnerPageIsChosenAndStaysChosenAfterAReload) {
    // The runner costs 8000 coins, which leaves 9000 - 8000 = 1000. Selecting the row "002" comes
    // before the buy button, which acts on the selected runner.
    StoredGame stored(9000);
    const nlohmann::json bought = stored.Play(
        "3 click " + kMenu + "buttonHero\n" + "20 click " + kHeroes +
            "panelBuyHero/List/Content/002\n" + "26 click " + kHeroes + "panelBuyHero/ButtonBuy\n",
        40);
    ASSERT_FALSE(bought.is_null());
    EXPECT_EQ(bought["Modules"]["codeHeroUse"], "002");
    EXPECT_EQ(bought["Modules"]["totalCoin"], 1000);
    // The status reads "over" on the runner page although the script never starts a run.
    EXPECT_EQ(bought["Modules"]["statusGame"], "over");

    const nlohmann::json reloaded = stored.Play("", 3);
    ASSERT_FALSE(reloaded.is_null());
    EXPECT_EQ(reloaded["Modules"]["codeHeroUse"], "002");
    // "001" is the runner a fresh install already owns, so the purchase adds to the list instead
    // of replacing it.
    EXPECT_EQ(reloaded["Modules"]["listHeroUnlock"], nlohmann::json::array({"001", "002"}));
    EXPECT_EQ(reloaded["Modules"]["totalCoin"], 1000);
}

TEST(Economy, WithoutEnoughCoinsThePurchaseIsRefusedAndNothingChanges) {
    // 400 coins are below the booster's price. The refusal shows in the item's own total text,
    // while the coins and the booster count stay as they were.
    StoredGame stored(400);
    const nlohmann::json refused =
        stored.Play("3 click " + kMenu + "buttonShop\n" + "8 click " + kShop +
                        "panelBuyItem/List/AllElements/ScoreBooster/Top/ButtonBuy\n",
                    20);
    ASSERT_FALSE(refused.is_null());
    EXPECT_EQ(refused["Modules"]["totalCoin"], 400);
    EXPECT_EQ(refused["Modules"]["totalScoreBooster"], 0);
    EXPECT_EQ(refused["ui"]["pages"]["MainGame/containShopItem"]["texts"]
                     ["Canvas/panelBuyItem/List/AllElements/ScoreBooster/Top/textTotal"],
              "Not enough coin");
}

TEST(Economy, AFreeKeyComesWithAWatchedVideoAndNotWithASkippedOne) {
    StoredGame stored(0);
    // The clock is set before the first launch because the wait for the free key is measured from
    // it. The later launches are 20 and 40 seconds after this moment.
    stored.game.setEnvironment("TRAMLOOP_NOW", "2026-05-01T09:00:00");
    ASSERT_FALSE(stored.Play("", 2).is_null());  // the first launch starts the wait
    const std::string press = "3 click " + kMenu + "parentKey\n" +
                              "70 click MainGame/CanvasDialogs/getKeysBox/buttonView\n";
    // The rows share one store and their order counts: the skipped video must leave 0 keys before
    // the rewarded one brings the total to 1. The other way round, the skipped launch would
    // already find a key.
    const struct {
        const char* now;
        const char* outcome;
        int keys;
    } launches[] = {{"2026-05-01T09:00:20", "skipped", 0}, {"2026-05-01T09:00:40", "rewarded", 1}};
    for (const auto& launch : launches) {
        SCOPED_TRACE(launch.outcome);
        stored.game.setEnvironment("TRAMLOOP_NOW", launch.now);
        stored.game.setEnvironment("TRAMLOOP_REWARDED_VIDEO", launch.outcome);
        const nlohmann::json after = stored.Play(press, 80);
        ASSERT_FALSE(after.is_null());
        EXPECT_EQ(after["Modules"]["totalKey"], launch.keys);
        // This reads "Key" after either outcome, so only totalKey tells whether the key was paid.
        EXPECT_EQ(after["Modules"]["itemBonusViewAds"], "Key");
    }
}

}  // namespace
}  // namespace tl::test
