// Rewards and banners of a run on the real scene's panels: a mission or challenge reward with
// its rounding and caps, the top banner's precedence, the race's win/lose banner, the goal
// panels and the free-reward timers' video reward.

#include <gtest/gtest.h>

#include <string>

#include "core/Modules.h"
#include "platform/base/random.h"
#include "platform/scene/object.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "support/booted_game.h"

namespace tl::test {
namespace {

// Reward and banner functions of Modules are called directly, and the tests read the panels they
// fill and the totals they change. The play interface is switched on first where panels are
// checked, because the booted scene starts in the menu. Totals are static state shared by the
// tests, so each case sets the ones it reads. Waits of 2.6 s let a panel play out and hide itself.
const std::string kPlay = "MainGame/containMainGame/CanvasMain/containUIPlay/";

class Rewards : public BootedGame {
  protected:
    // A missing object gives a marker, so it cannot be mistaken for a label that is empty.
    std::string TextOf(const std::string& path) const {
        const GameObject* object = world.find(path);
        const Text* text = object ? object->getComponent<Text>() : nullptr;
        return text ? text->text() : "(none)";
    }
    // The path must lead to an existing text, since nothing is checked before it is read.
    Color ColourOf(const std::string& path) const {
        return world.find(path)->getComponent<Text>()->color;
    }
    void ShowPlay() { world.find(kPlay)->setActive(true); }
};

// The amount paid and the amount shown can differ: coins show the rounded sum, but a capped reward
// shows its full value. With 5 boosters and a limit of 7, a reward of 5 pays 2 and still shows x5.
TEST_F(Rewards, AGoalRewardIsRoundedOrCappedByKindAndShownOnTheBonusPanel) {
    ShowPlay();
    ASSERT_EQ(Modules::listIconBonus.size(), 5u);  // the scene's reward pictures, one a kind
    struct Case {
        int kind;
        int value;
        int paid;  // what the total grows by
        std::string shown;
    };
    // Coins are paid in hundreds with a least reward of one hundred: 40 would round to 0 but pays
    // 100, while 150 rounds up to 200.
    const Case cases[] = {
        {0, 40, 100, "x100"},  {0, 99, 100, "x100"}, {0, 150, 200, "x200"},
        {0, 250, 200, "x200"},                                         // halves to the even hundred
        {0, 260, 300, "x300"}, {1, 3, 3, "x3"},      {4, 5, 2, "x5"},  // score boosters stop at 7
        {3, 20, 5, "x20"},                                             // head starts at 10
        {2, 50, 50, "x50"},    {7, 5, 0, "x5"},  // a kind from a server record that does not exist
                                                 // pays nothing
    };
    // The position in this array is the kind number, so the order must match the kinds: coins,
    // keys, skis, head starts, score boosters.
    int* totals[] = {&Modules::totalCoin, &Modules::totalKey, &Modules::totalSkis,
                     &Modules::totalHeadStart, &Modules::totalScoreBooster};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.value));
        Modules::totalCoin = 1000;
        Modules::totalKey = 2;
        Modules::totalSkis = 3;
        Modules::totalHeadStart = 5;
        Modules::totalScoreBooster = 5;
        Modules::BonusMissionsChallenge(c.kind, "", c.value, {});
        EXPECT_TRUE(Shown(kPlay + "panelBonus"));
        EXPECT_EQ(TextOf(kPlay + "panelBonus/Content/Value"), c.shown);
        EXPECT_FALSE(Shown(kPlay + "panelBonus/Content/Title"));
        // There are five pictures, for kinds 0 to 4. An unknown kind hides the icon instead of
        // reading past the list.
        EXPECT_EQ(Shown(kPlay + "panelBonus/Content/Icon"), c.kind <= 4);
        // Every other total stays as it was.
        const int before[] = {1000, 2, 3, 5, 5};
        // For kind 7 no index matches, so all five totals are expected to stay unchanged.
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(*totals[k] - before[k], k == c.kind ? c.paid : 0) << k;
    }
    // The case of kind 2 saved 3 + 50. The later case put the total in memory back to 3 without
    // saving it.
    EXPECT_EQ(SettingsStore::current().getString("SaveSkis"), "53");

    Modules::BonusMissionsChallenge(1, "MISSION DONE", 1, {});
    EXPECT_TRUE(Shown(kPlay + "panelBonus/Content/Title"));
    EXPECT_EQ(TextOf(kPlay + "panelBonus/Content/Title"), "MISSION DONE");
    Run(2.6f);
    EXPECT_FALSE(Shown(kPlay + "panelBonus"));
}

// Codes 0 and 1 are the win and lose banners and replace whatever is showing. Code 2, the bonus
// road, is ignored while one of them is up.
TEST_F(Rewards, ABonusRoadBannerNeverCoversAWinOrLoseOneButTheyCoverIt) {
    ShowPlay();
    const std::string banner = kPlay + "panelTextEffectBonus";
    Modules::ShowMessageBonusRoad(2);
    EXPECT_EQ(TextOf(banner + "/Content/Title"), "BONUS");
    EXPECT_EQ(TextOf(banner + "/Content/Subtitle"), "ROAD");
    EXPECT_EQ(ColourOf(banner + "/Content/Title"), (Color{1, 0.59f, 0, 1}));
    Modules::ShowMessageBonusRoad(0);
    EXPECT_EQ(TextOf(banner + "/Content/Title"), "VICTORY");
    EXPECT_EQ(ColourOf(banner + "/Content/Subtitle"), (Color{0, 1, 0, 1}));
    // This call must leave the banner alone, so the title read next is still the win.
    Modules::ShowMessageBonusRoad(2);
    EXPECT_EQ(TextOf(banner + "/Content/Title"), "VICTORY");
    Modules::ShowMessageBonusRoad(1);
    EXPECT_EQ(TextOf(banner + "/Content/Title"), "DEFEAT");

    // Once the banner has played out, the bonus road shows again.
    Run(2.6f);
    EXPECT_FALSE(Shown(banner));
    Modules::ShowMessageBonusRoad(2);
    EXPECT_EQ(TextOf(banner + "/Content/Title"), "BONUS");
}

// The bonus lines appear and coins are paid when there is both a text and an amount. The win
// brings 100 + 250 = 350.
TEST_F(Rewards, TheRaceBannerPaysItsCoinsOnlyWithABonusLine) {
    ShowPlay();
    const std::string banner = kPlay + "panelTextEffectWinLose/Content/";
    Modules::totalCoin = 100;
    Modules::ShowMessageWinLose(0, "Winner bonus", 250);
    EXPECT_EQ(TextOf(banner + "Title"), "YOU WIN!");
    EXPECT_EQ(TextOf(banner + "Bonus"), "Winner bonus");
    EXPECT_EQ(TextOf(banner + "Coins"), "+250 coins");
    EXPECT_EQ(Modules::totalCoin, 350);
    // Each pair lacks one half, the text or the amount, so the total must stay at 350 both times.
    for (const auto& [title, value] : {std::pair{"", 250}, std::pair{"Loser bonus", 0}}) {
        Modules::ShowMessageWinLose(1, title, value);
        EXPECT_EQ(TextOf(banner + "Title"), "YOU LOSE!");
        EXPECT_FALSE(Shown(banner + "Bonus"));
        EXPECT_FALSE(Shown(banner + "Coins"));
        EXPECT_EQ(Modules::totalCoin, 350);
    }
}

TEST_F(Rewards, TheGoalPanelsShowProgressAndAnIndexOutOfRangeShowsNoIcon) {
    ShowPlay();
    world.find(kPlay + "panelMissions")->setActive(true);
    world.find(kPlay + "panelChallenge")->setActive(true);
    Modules::listMissions = {{Sprite::named("sprites/icon_coin.json"), {}},
                             {Sprite::named("sprites/icon_key.json"), {}}};
    Modules::runItemMissions = 3;
    Modules::totalItemMissions = 10;
    // The list has two entries: 1 is the last valid index, 2 is one past the end and -1 lies
    // before the start. The progress text is updated in all three cases.
    for (const int index : {1, 2, -1}) {
        Modules::indexItemMissions = index;
        Modules::UpdateValueMissions();
        EXPECT_EQ(TextOf(kPlay + "panelMissions/TextMissions"), "3/10");
        EXPECT_EQ(Shown(kPlay + "panelMissions/IconMissions"), index == 1) << index;
    }

    Modules::listTextRequire = {"T", "R", "A", "M"};
    Modules::listTextColect = {"T", "R"};
    for (int round = 0; round < 2; ++round) {  // a second refresh replaces the letters
        Modules::UpdateValueChallenge();
        Frames(1);
        const GameObject* content = world.find(kPlay + "panelChallenge/Content");
        // Letters added without removing the old ones would make eight children in the second
        // round.
        ASSERT_EQ(content->childCount(), 4);
        for (int i = 0; i < 4; ++i) {
            const Text* letter = content->child(i).getComponent<Text>();
            EXPECT_EQ(letter->text(), Modules::listTextRequire[static_cast<size_t>(i)]);
            // The first two letters are collected and take the highlight colour, whose blue part
            // is 0.016. The other two have 70/255, about 0.275.
            EXPECT_EQ(letter->color.b, i < 2 ? 0.016f : 70 / 255.0f) << i;
        }
    }
}

// Skis pay one or two at random, a key pays one, and a coin item changes neither of these totals.
TEST_F(Rewards, TheVideoRewardOfTheTimersPaysByItsKind) {
    // A fixed seed makes the twenty draws of each kind the same on every run.
    Random::seed(3);
    struct Case {
        const char* item;
        int minSkis, maxSkis, keys;
    };
    for (const Case c : {Case{"Skis", 1, 2, 0}, Case{"Key", 0, 0, 1}, Case{"Coin", 0, 0, 0}}) {
        for (int round = 0; round < 20; ++round) {
            Modules::itemBonusViewAds = c.item;
            Modules::totalSkis = 0;
            Modules::totalKey = 0;
            Modules::RewardKeysSkis();
            EXPECT_GE(Modules::totalSkis, c.minSkis) << c.item;
            EXPECT_LE(Modules::totalSkis, c.maxSkis) << c.item;
            EXPECT_EQ(Modules::totalKey, c.keys) << c.item;
        }
    }
    Modules::itemBonusViewAds = "Skis";
    // At the limit the reward adds nothing, whichever number is drawn.
    Modules::totalSkis = Modules::maxHoverboard;
    Modules::RewardKeysSkis();
    EXPECT_EQ(Modules::totalSkis, Modules::maxHoverboard);
}

}  // namespace
}  // namespace tl::test
