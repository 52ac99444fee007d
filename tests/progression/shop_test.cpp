// The shop on the game's own page: upgrade prices and bars, the buy order and its refusals,
// single-use limits, the mystery box bought to open at once, the labels in another language
// and the rows that unfold.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/scene/object.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "progression/ButtonBuyItem.h"
#include "progression/ButtonDownItem.h"
#include "progression/ButtonUpgradesItem.h"
#include "progression/ShopItems.h"
#include "progression/UpgradesController.h"
#include "run/PanelShowUseItem.h"
#include "runner/HeroController.h"
#include "support/game_fixture.h"

namespace tl::test {
namespace {

const std::string kShop = "containShopItem/Canvas/";
// Both panels sit under the same canvas, and each has its own list of rows; a row's name is
// appended to one of these prefixes.
const std::string kUpgrades = kShop + "panelUpgrades/List/AllElements/";
const std::string kSingle = kShop + "panelBuyItem/List/AllElements/";

class Shop : public GameFixture {
  protected:
    // Goes through the main menu's button, so the shop opens by the button's own bindings as it
    // would for a player.
    void Open() {
        Start();
        Click("containMainGame/CanvasMain/containUIMenu/buttonShop");
        Frames(1);
    }
    float Bar(const std::string& row) const {
        return On<UiImage>(kUpgrades + row + "/Top/LevelBar/Fill").fillAmount;
    }
};

// The price is 500 doubled once per level: level 9 gives 500 * 512 = 256000, and level 10 would
// give 512000 but is held at the cap. Level 40 would be far beyond a 32-bit int, so the cap has to
// take hold before the doubling overflows. The cap need not be a price on the scale: level 3 would
// cost 4000 and returns 3000.
TEST_F(Shop, UpgradePricesDoubleFrom500AndStopAt256000) {
    const int prices[] = {500, 1000, 2000, 4000, 8000, 16000, 32000, 64000, 128000, 256000};
    for (int level = 0; level < 10; ++level)
        EXPECT_EQ(ShopItems::UpgradePrice(level, 256000), prices[level]) << level;
    EXPECT_EQ(ShopItems::UpgradePrice(10, 256000), 256000);
    EXPECT_EQ(ShopItems::UpgradePrice(40, 256000), 256000) << "no overflow on the way to the cap";
    EXPECT_EQ(ShopItems::UpgradePrice(3, 3000), 3000);
}

TEST_F(Shop, AnUpgradeRowShowsItsPriceAndItsLevelAsTenthsOfTheBar) {
    Modules::levelUpgradeMagnet = 0;
    Open();
    for (const int level : {0, 3, 9, 10}) {
        SCOPED_TRACE(level);
        Modules::levelUpgradeMagnet = level;
        // The level is written straight to Modules, so the row must be told to read it again
        // before its bar and price are checked.
        On<UpgradesController>(kUpgrades + "Magnet").LoadDataNow();
        EXPECT_FLOAT_EQ(Bar("Magnet"), level / 10.0f);
        EXPECT_EQ(TextAt(kUpgrades + "Magnet/Top/ButtonBuy/textCost"),
                  std::to_string(ShopItems::UpgradePrice(level, 256000)));
    }
}

TEST_F(Shop, BuyingAnUpgradeChecksCoinsFirstThenTheLevelCapAndSavesBoth) {
    // The last two rows fix the order of the checks. At level 10 the price is still 256000, so
    // 300000 coins pass the first check and meet the level cap, while 255999 coins are refused for
    // the coins although the cap applies as well. The rows with 500 and 256000 coins show that
    // having exactly the price is enough.
    const struct {
        int coins, level;
        const char* note;  // "" when the level is bought
        int coinsAfter, levelAfter;
    } cases[] = {
        {10000, 0, "", 9500, 1},
        {500, 0, "", 0, 1},
        {499, 0, "Not enough coin", 499, 0},
        {256000, 9, "", 0, 10},
        {300000, 10, "Maximum level", 300000, 10},
        {255999, 10, "Not enough coin", 255999, 10},
    };
    Open();
    const std::string row = kUpgrades + "Jetpack/Top/";
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.coins << " coins at level " << c.level);
        Modules::totalCoin = c.coins;
        Modules::levelUpgradeRocket = c.level;
        On<UpgradesController>(kUpgrades + "Jetpack").LoadDataNow();
        Click(row + "ButtonBuy");
        EXPECT_EQ(Modules::totalCoin, c.coinsAfter);
        EXPECT_EQ(Modules::levelUpgradeRocket, c.levelAfter);
        // The note takes the place of the level bar: a refusal shows the note and hides the bar, a
        // purchase leaves the bar visible.
        EXPECT_EQ(At(row + "textNote").activeSelf(), *c.note != '\0');
        EXPECT_EQ(At(row + "LevelBar").activeSelf(), *c.note == '\0');
        if (*c.note) {
            EXPECT_EQ(TextAt(row + "textNote"), c.note);
            EXPECT_EQ(On<Text>(row + "textNote").color,
                      On<ButtonUpgradesItem>(row + "ButtonBuy").colorError);
            // Waits past the second for which the note stays up, which also gives the next row a
            // clean start.
            Run(1.05f);
            EXPECT_FALSE(At(row + "textNote").activeSelf()) << "restored after a second";
            EXPECT_TRUE(At(row + "LevelBar").activeSelf());
            EXPECT_EQ(TextAt(row + "textNote"), "");
        } else {
            // Coins and level are saved under separate keys; both are read back from the store,
            // because the counters in memory would look right even if one save were left out.
            EXPECT_EQ(Saved("SaveCoin"), std::to_string(c.coinsAfter));
            EXPECT_EQ(Saved("SaveLevelRocket"), std::to_string(c.levelAfter));
            EXPECT_EQ(TextAt(kShop + "Counters/Coins/textCoin"), std::to_string(c.coinsAfter));
            EXPECT_FLOAT_EQ(Bar("Jetpack"), c.levelAfter / 10.0f);
        }
    }
}

TEST_F(Shop, AnUpgradeLengthensItsPowerUp) {
    Open();
    // The pair holds the shortest and the longest duration. Both ends must move by the same
    // amount, so that an upgrade shifts the range without widening it.
    const Pair before = Modules::GetTimeItemUse(TypeItems::magnet);
    Modules::totalCoin = 1000;
    Click(kUpgrades + "Magnet/Top/ButtonBuy");
    ASSERT_EQ(Modules::levelUpgradeMagnet, 1);
    const Pair after = Modules::GetTimeItemUse(TypeItems::magnet);
    EXPECT_FLOAT_EQ(after.x - before.x, Modules::timeAddPerLevel);
    EXPECT_FLOAT_EQ(after.y - before.y, Modules::timeAddPerLevel);
}

TEST_F(Shop, UpgradesBoughtHereLengthenThePowerUpTheRunnerTakesInTheNextRun) {
    Open();
    Click(kShop + "panelBuyItem/Tabs/TabUpgrades");
    // Exactly the prices of levels 0, 1 and 2, so three purchases reach level 3 and a wrong price
    // at any step would leave the magnet short of it.
    Modules::totalCoin = 500 + 1000 + 2000;
    for (int i = 0; i < 3; ++i)
        Click(kUpgrades + "Magnet/Top/ButtonBuy");
    ASSERT_EQ(Modules::levelUpgradeMagnet, 3);
    Click(kShop + "NavBar/buttonPlay");
    // The run takes some frames to begin. The limit of 600 frames, ten seconds, makes a run that
    // never starts fail at the assertion below instead of hanging the test.
    for (int i = 0; i < 600 && Modules::statusGame != StatusGame::play; ++i)
        Frames(1);
    ASSERT_EQ(Modules::statusGame, StatusGame::play);
    HeroController* hero = HeroController::Active();
    ASSERT_NE(hero, nullptr);
    hero->RunFunctionItem(TypeItems::magnet, 0, false);
    const auto panels = PanelShowUseItem::Panels();
    // Several panels may exist, so the magnet's is found by the item it currently shows, not by
    // its position.
    const auto magnet = std::find_if(panels.begin(), panels.end(), [](const auto* panel) {
        return panel->codeItemNow == TypeItems::magnet;
    });
    ASSERT_NE(magnet, panels.end());
    Frames(1);
    // Three levels add 9 s to both ends of the magnet's 5..10 s, so even the shortest draw
    // outlasts the longest one without the upgrades.
    const Pair seconds = Modules::GetTimeItemUse(TypeItems::magnet);
    EXPECT_FLOAT_EQ(seconds.x, Modules::timeUseMagnet.x + 3 * Modules::timeAddPerLevel);
    // The total is kept in the unit that SecondsToTimePerFrame returns, so the bounds in seconds
    // are converted first. The duration is drawn from a range, so only its limits can be checked,
    // here 14 and 19 s.
    EXPECT_GE((*magnet)->totalTime, Modules::SecondsToTimePerFrame(static_cast<int>(seconds.x)));
    EXPECT_LE((*magnet)->totalTime, Modules::SecondsToTimePerFrame(static_cast<int>(seconds.y)));
    EXPECT_GT((*magnet)->totalTime,
              Modules::SecondsToTimePerFrame(static_cast<int>(Modules::timeUseMagnet.y)));
}

TEST_F(Shop, SingleUseItemsStopAtTheirLimitsAndRefusalsChangeNothing) {
    // Rows come in pairs: one below the limit, where the purchase succeeds, and at the limit,
    // where it is refused. A null key marks the refusal, as nothing is saved then, and the checks
    // below branch on it.
    const struct {
        const char* row;
        int* count;
        int owned;
        const char* note;  // the note right after the press
        const char* key;
    } cases[] = {
        {"ScoreBooster", &Modules::totalScoreBooster, 6, "Total: 7", "SaveScoreBooster"},
        {"ScoreBooster", &Modules::totalScoreBooster, 7, "Maximum number", nullptr},
        {"HeadStart", &Modules::totalHeadStart, 9, "Total: 10", "SaveHeadStart"},
        {"HeadStart", &Modules::totalHeadStart, 10, "Maximum number", nullptr},
        {"Hoverboard", &Modules::totalSkis, 9998, "Total: 9999", "SaveSkis"},
        {"Hoverboard", &Modules::totalSkis, 9999, "Maximum number", nullptr},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.row << " owning " << c.owned);
        const std::string top = kSingle + c.row + "/Top/";
        // The price is read from the label, so the test follows the content and also ties the
        // amount charged to the amount shown.
        const int price = std::stoi(TextAt(top + "ButtonBuy/textCost"));
        Modules::totalCoin = price;  // exactly the price
        *c.count = c.owned;
        Click(top + "ButtonBuy");
        EXPECT_EQ(TextAt(top + "textTotal"), c.note);
        if (!c.key) {
            EXPECT_EQ(On<Text>(top + "textTotal").color,
                      On<ButtonBuyItem>(top + "ButtonBuy").colorNotCoin);
        }
        if (c.key) {
            EXPECT_EQ(Modules::totalCoin, 0);
            EXPECT_EQ(*c.count, c.owned + 1);
            EXPECT_EQ(Saved(c.key), std::to_string(c.owned + 1));
            EXPECT_EQ(Saved("SaveCoin"), "0");
        } else {
            // Coins and count must both be untouched, since taking the coins before checking the
            // limit would charge the player for nothing.
            EXPECT_EQ(Modules::totalCoin, price);
            EXPECT_EQ(*c.count, c.owned);
            // After a second the refusal gives way to the count in its original colour.
            Run(1.05f);
            EXPECT_EQ(TextAt(top + "textTotal"), "Total: " + std::to_string(c.owned));
            EXPECT_EQ(On<Text>(top + "textTotal").color,
                      On<ButtonBuyItem>(top + "ButtonBuy").originColorNote);
        }
    }
    // Score boosters are still at their limit of 7 from the second row, so this refusal also shows
    // that coins are checked before the limit, as they are for upgrades.
    Modules::totalCoin = 10;
    Click(kSingle + "ScoreBooster/Top/ButtonBuy");
    EXPECT_EQ(TextAt(kSingle + "ScoreBooster/Top/textTotal"), "Not enough coin");
}

TEST_F(Shop, AMysteryBoxBoughtHereOpensAtOnceAndLeadsBackToTheShop) {
    Open();
    const std::string top = kSingle + "MysteryBox/Top/";
    EXPECT_EQ(TextAt(top + "textTotal"), "Use right after purchase");
    const int price = std::stoi(TextAt(top + "ButtonBuy/textCost"));
    // The 50 coins on top show that exactly the price is taken and not the whole balance.
    Modules::totalCoin = price + 50;
    Modules::totalMysteryBox = 0;
    Click(top + "ButtonBuy");
    EXPECT_EQ(Modules::totalCoin, 50);
    EXPECT_EQ(Saved("SaveCoin"), "50");
    // This name is what brings the player back here: the mystery-box page reads it when it closes.
    EXPECT_EQ(Modules::nextPageOpenBox, "ShopItems");
    EXPECT_TRUE(At("containOpenBox").activeSelf());
    EXPECT_FALSE(At("containShopItem").activeSelf());
    EXPECT_EQ(Modules::totalMysteryBox, 0) << "a bought box is not added to the count";

    Click("containOpenBox/Canvas/TapArea");
    // The second tap only counts once the one-second lock after the opening has passed.
    Run(1.1f);
    Click("containOpenBox/Canvas/TapArea");
    EXPECT_EQ(Modules::totalMysteryBox, 0);
    EXPECT_TRUE(At("containShopItem").activeSelf());
    EXPECT_FALSE(At("containOpenBox").activeSelf());
}

TEST_F(Shop, ChangingTheLanguageRenamesEveryLabelWhenTheShopOpensAgain) {
    Open();
    EXPECT_EQ(TextAt(kUpgrades + "Magnet/textMagnetNote"),
              "Upgrade to extend the duration of COIN MAGNET");
    Click(kShop + "NavBar/buttonHome");
    // The language changes while the shop is closed; its labels are expected to follow only once
    // it is opened again through the menu.
    Modules::indexLanguage = AllLanguages::IndexOfShort("DE");
    Click("containMainGame/CanvasMain/containUIMenu/buttonShop");
    const AllLanguages& t = AllLanguages::get();
    EXPECT_EQ(
        TextAt(kUpgrades + "Magnet/textMagnetNote"),
        AllLanguages::Text(t.shopDetailUpgrades) + " " + AllLanguages::Text(t.shopCoinMagnet));
    EXPECT_EQ(TextAt(kShop + "NavBar/buttonPlay/textPlay"), AllLanguages::Text(t.menuPlay));
    // This label joins a translated word and a number, so it has to be put together again from the
    // current count, not just translated.
    EXPECT_EQ(TextAt(kSingle + "HeadStart/Top/textTotal"),
              AllLanguages::Text(t.shopTotal) + " " + std::to_string(Modules::totalHeadStart));
    EXPECT_EQ(TextAt(kShop + "panelUpgrades/Tabs/TabUpgrades/textUpgradeB"),
              AllLanguages::Text(t.shopUpgrades));
}

TEST_F(Shop, TheBestScoreCountsUpOnTheShopAndOnTheRunnerPage) {
    Start();
    // Set after Start, so that the values loaded while booting do not replace it.
    Modules::totalScore = 2500;
    const struct {
        const char* button;
        std::string page;
    } pages[] = {{"buttonShop", kShop}, {"buttonHero", "containHeroConstruct/Canvas/"}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.button);
        Click(std::string("containMainGame/CanvasMain/containUIMenu/") + p.button);
        // Two frames are enough for the count to have begun but not to have finished; half a
        // second later it must stand at exactly 2500.
        Frames(2);
        const std::string best = p.page + "Counters/Best/textHighScore";
        EXPECT_LT(std::stoi(TextAt(best)), 2500) << "on its way up";
        Run(0.5f);
        EXPECT_EQ(TextAt(best), "2500");
        // Back to the main menu, where the button for the next page is pressed.
        Click(p.page + "NavBar/buttonHome");
    }
}

// Each panel carries its own tabs, so the way back is pressed on the upgrades panel and not on the
// one that has just been hidden.
TEST_F(Shop, TheTabsShowOnePanelAtATime) {
    Open();
    EXPECT_TRUE(At(kShop + "panelBuyItem").activeSelf());
    Click(kShop + "panelBuyItem/Tabs/TabUpgrades");
    EXPECT_FALSE(At(kShop + "panelBuyItem").activeSelf());
    EXPECT_TRUE(At(kShop + "panelUpgrades").activeSelf());
    Click(kShop + "panelUpgrades/Tabs/TabBuyItem");
    EXPECT_TRUE(At(kShop + "panelBuyItem").activeSelf());
    EXPECT_FALSE(At(kShop + "panelUpgrades").activeSelf());
}

TEST_F(Shop, ARowUnfoldsInTenStepsOfEightAndFoldsTheOpenOne) {
    Open();
    Click(kShop + "panelBuyItem/Tabs/TabUpgrades");
    Frames(1);
    auto& list = On<ScrollList>(kShop + "panelUpgrades/List");
    // Remembered for comparison, and asserted to be above 0 because the list is held still by
    // setting it to 0; otherwise neither the hold nor the return could be told apart.
    const float elasticity = list.elasticity;
    ASSERT_GT(elasticity, 0);
    auto& magnet = On<ButtonDownItem>(kUpgrades + "Magnet/Top/ButDown");
    auto& jetpack = On<ButtonDownItem>(kUpgrades + "Jetpack/Top/ButDown");
    UiRect& magnetRow = On<UiRect>(kUpgrades + "Magnet");
    UiRect& hoverbikeRow = On<UiRect>(kUpgrades + "Hoverbike");
    // Taken before the click, as the row below has to move down by the full 80 that the magnet row
    // grows.
    const float hoverbikeTop = hoverbikeRow.anchoredPosition().y;

    magnet.click();
    EXPECT_EQ(list.elasticity, 0) << "the list holds still while a row moves";
    std::vector<float> heights;
    for (int step = 0; step < 10; ++step) {
        // Steps the world by 0.02 s instead of the usual 1/60 s so that each step moves the row
        // once. From 80 in steps of 8 the height is 88 after the first, 120 after the fifth and
        // 160 after the tenth.
        world.step(0.02f);
        heights.push_back(magnetRow.sizeDelta.y);
    }
    EXPECT_EQ(heights.front(), 88);
    EXPECT_EQ(heights[4], 120);
    EXPECT_EQ(heights.back(), 160);
    EXPECT_TRUE(magnet.statusOpen);
    EXPECT_FALSE(magnet.mesRun);
    EXPECT_EQ(list.elasticity, elasticity) << "and gets its settings back";
    EXPECT_FLOAT_EQ(hoverbikeRow.anchoredPosition().y, hoverbikeTop - 80) << "rows below move down";

    jetpack.click();
    // Ten steps of 0.02 s take 0.2 s, so 0.3 s leaves room for one row to unfold while the other
    // folds.
    Run(0.3f);
    EXPECT_TRUE(jetpack.statusOpen);
    EXPECT_FALSE(magnet.statusOpen) << "opening a row folds the open one";
    EXPECT_EQ(magnetRow.sizeDelta.y, 80);
    jetpack.click();
    Run(0.3f);
    EXPECT_FALSE(jetpack.statusOpen);
}

TEST_F(Shop, ARowOpenedLowOnTheScreenPullsTheListUpWithIt) {
    Open();
    Click(kShop + "panelBuyItem/Tabs/TabUpgrades");
    Frames(1);
    auto& list = On<ScrollList>(kShop + "panelUpgrades/List");
    auto& low = On<ButtonDownItem>(kUpgrades + "HoverboardU/Top/ButDown");
    // The test only makes sense for a row low on the screen; if the layout moves it higher, this
    // stops the test with a clear cause.
    ASSERT_LT(low.pointWorld, 400);
    const float before = list.scrolled();
    // Calls the handler with a position of its own instead of click(), so the press is sure to lie
    // below the row's point.
    low.ButtonDown(low.pointWorld - 10);
    Run(0.3f);
    EXPECT_TRUE(low.statusOpen);
    // The list follows as far as its end allows.
    EXPECT_GT(list.scrolled(), before);
    // This row lies close enough to the end of the list that the pull runs into the limit and
    // stops there.
    EXPECT_NEAR(list.scrolled(), list.maxScroll(), 0.01f);
}

}  // namespace
}  // namespace tl::test
