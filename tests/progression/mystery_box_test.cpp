// The mystery-box page: the draw table at its boundaries, the coin rounding and the caps, the
// tap locks, the box counter over several boxes and where the page leads afterwards.

#include <gtest/gtest.h>

#include <iterator>

#include "core/Modules.h"
#include "platform/base/random.h"
#include "platform/input/input_script.h"
#include "platform/input/input_system.h"
#include "platform/scene/object.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temp_dir.h"
#include "progression/MysteryBoxReward.h"
#include "progression/PageOpenMysteryBox.h"
#include "support/game_fixture.h"

namespace tl::test {
namespace {

using Kind = MysteryBoxReward::Kind;
// Paths given to At, TextAt and Click start below "MainGame/", which the fixture puts in front;
// the closing slash lets a test append a child's name directly.
const std::string kPage = "containOpenBox/Canvas/";

// Each kind is tried at the first and last number of its band, so a comparison that is off by one
// fails in exactly one row. Out of 100 numbers, coins take 40, keys 20, hoverboards 15, head
// starts 15 and score boosters 10.
TEST(MysteryBoxDraw, TheNumberDrawnPicksTheKindAtItsBoundaries) {
    const struct {
        int r;
        Kind kind;
    } cases[] = {{0, Kind::coins},         {39, Kind::coins},       {40, Kind::keys},
                 {59, Kind::keys},         {60, Kind::hoverboards}, {74, Kind::hoverboards},
                 {75, Kind::headStarts},   {89, Kind::headStarts},  {90, Kind::scoreBoosters},
                 {99, Kind::scoreBoosters}};
    for (const auto& c : cases)
        EXPECT_EQ(MysteryBoxReward::KindOf(c.r), c.kind) << c.r;
}

// Halves go to the even hundred: 150 is 1.5 hundreds and pays 200, 250 is 2.5 and also pays 200,
// 350 is 3.5 and pays 400. A draw of 40 would round to nothing but still pays 100, the least a
// coin reward gives.
TEST(MysteryBoxDraw, CoinsRoundToHundredsWithHalvesToEvenAndItemsStopAtTheirLimits) {
    const struct {
        int drawn, paid;
    } coins[] = {{0, 100}, {40, 100}, {149, 100}, {150, 200}, {250, 200}, {350, 400}, {999, 1000}};
    for (const auto& c : coins)
        EXPECT_EQ(MysteryBoxReward::CoinAmount(c.drawn), c.paid) << c.drawn;

    // Each row sets a total, grants a drawn amount and expects the total after the limit: 9998 + 3
    // stops at 9999, 9 + 2 at 10 and 6 + 2 at 7. The last row, 2 + 2 = 4, stays below its limit
    // and must arrive in full.
    const struct {
        Kind kind;
        int* total;
        int before, drawn, after;
    } grants[] = {
        {Kind::coins, &Modules::totalCoin, 1000, 250, 1200},
        {Kind::keys, &Modules::totalKey, 3, 2, 5},
        {Kind::hoverboards, &Modules::totalSkis, 9998, 3, 9999},
        {Kind::headStarts, &Modules::totalHeadStart, 9, 2, 10},
        {Kind::scoreBoosters, &Modules::totalScoreBooster, 6, 2, 7},
        {Kind::scoreBoosters, &Modules::totalScoreBooster, 2, 2, 4},
    };
    // Without GameFixture this test has to open its own store in a temporary directory. The totals
    // are static, so they are reset before the grants and again afterwards, or they would leak
    // into later tests of the same process.
    TempDir dir;
    SettingsStore::openCurrent(dir.path());
    Modules::RestoreInitialValues();
    for (const auto& g : grants) {
        SCOPED_TRACE(static_cast<int>(g.kind));
        *g.total = g.before;
        const int named = MysteryBoxReward::Grant(g.kind, g.drawn);
        EXPECT_EQ(*g.total, g.after);
        // The returned amount is the one shown to the player, not the one added: 3 hoverboards
        // granted at 9998 return 3 although the total rises by 1. For coins it is the rounded 200,
        // not the drawn 250.
        EXPECT_EQ(named, g.kind == Kind::coins ? 200 : g.drawn) << "the reward names its amount";
    }
    Modules::RestoreInitialValues();
    SettingsStore::setCurrent(nullptr);
}

class MysteryBoxPage : public GameFixture {
  protected:
    // The count and the next page are set after Start, because booting loads the saved values, and
    // before the page opens, because it shows the count at once.
    PageOpenMysteryBox& Open(int boxes, const std::string& next) {
        Start();
        Modules::totalMysteryBox = boxes;
        Modules::nextPageOpenBox = next;
        PageOpenMysteryBox::Open(Modules::containMainGame);
        Frames(1);
        return On<PageOpenMysteryBox>("containOpenBox/MainCamera");
    }
    void Tap() { Click(kPage + "TapArea"); }
};

TEST_F(MysteryBoxPage, ThreeBoxesOpenInTurnAndTapsWaitASecondAfterEachOpening) {
    PageOpenMysteryBox& page = Open(3, "ShowAchievement");
    // The texts are the counter expected at the start of each round. The last tap of a round moves
    // on to the next box, so the same page instance has to reset its labels and its lock each
    // time.
    for (const char* shown : {"3", "2", "1"}) {
        SCOPED_TRACE(shown);
        EXPECT_EQ(TextAt(kPage + "Counters/Boxes/textBox"), shown);
        EXPECT_EQ(TextAt(kPage + "textStatus"), "Tap to open!");
        EXPECT_FALSE(At(kPage + "textTitleItem").activeSelf());
        Tap();
        EXPECT_FALSE(page.allowTap);
        // Times within a round add up: the reward is out at 0.6 s, the tap made then is still
        // locked, and after another 0.5 s the tap at 1.1 s is past the one-second lock and counts.
        Run(0.6f);
        EXPECT_TRUE(page.openDone) << "the reward shows after half a second";
        EXPECT_TRUE(At(kPage + "textTitleItem").activeSelf());
        EXPECT_EQ(TextAt(kPage + "textStatus"), "Tap to continue");
        ASSERT_TRUE(page.itemBonus);
        EXPECT_EQ(page.itemBonus->parent(), page.containItemBonus.get());
        Tap();
        EXPECT_TRUE(page.openDone) << "a tap before the second is up does nothing";
        Run(0.5f);
        Tap();
    }
    EXPECT_EQ(Modules::totalMysteryBox, 0);
    EXPECT_FALSE(At("containOpenBox").activeSelf());
    EXPECT_TRUE(At("containAchievement").activeSelf());
}

TEST_F(MysteryBoxPage, TheRewardIsGrantedSavedAndNamed) {
    Random::seed(4);
    PageOpenMysteryBox& page = Open(1, "ShopItems");
    // The totals are copied before the tap, so a gain can be measured as a difference whatever the
    // game started with.
    const int coins = Modules::totalCoin, keys = Modules::totalKey, skis = Modules::totalSkis,
              heads = Modules::totalHeadStart, boosts = Modules::totalScoreBooster;
    Tap();
    Run(0.6f);
    ASSERT_TRUE(page.openDone);
    const std::string title = TextAt(kPage + "textTitleItem");
    const std::string name = page.itemBonus->name();
    const struct {
        const char* reward;
        int gained;
        const char* key;
        const char* named;
    } kinds[] = {
        {"coins", Modules::totalCoin - coins, "SaveCoin", " COIN PACKAGE"},
        {"keys", Modules::totalKey - keys, "SaveKey", " KEY PACKAGE"},
        {"hoverboards", Modules::totalSkis - skis, "SaveSkis", "x HOVERBOARD"},
        {"headstart", Modules::totalHeadStart - heads, "SaveHeadStart", "x HEADSTART"},
        {"scorebooster", Modules::totalScoreBooster - boosts, "SaveScoreBooster", "x SCOREBOOSTER"},
    };
    int rewards = 0;
    // The checks hold for whichever reward is drawn: the row matching the item's name must have
    // gained, been saved and be named with its gain in the title, while the other totals must not
    // move.
    for (const auto& k : kinds) {
        if (name != k.reward) {
            EXPECT_EQ(k.gained, 0) << k.reward;
            continue;
        }
        ++rewards;
        EXPECT_GT(k.gained, 0);
        EXPECT_EQ(title, std::to_string(k.gained) + k.named);
        EXPECT_FALSE(Saved(k.key).empty());
    }
    // Catches an item name that matches no row, which would otherwise skip the checks on the title
    // and the save.
    EXPECT_EQ(rewards, 1) << name;
    EXPECT_FALSE(TextAt(kPage + "textNoteItem").empty());
}

TEST_F(MysteryBoxPage, TheNumberDrawnPicksTheRewardShownAndPaidAtItsBoundaries) {
    const struct {
        int r;
        const char* reward;
        int* total;
    } cases[] = {{0, "coins", &Modules::totalCoin},
                 {39, "coins", &Modules::totalCoin},
                 {40, "keys", &Modules::totalKey},
                 {59, "keys", &Modules::totalKey},
                 {60, "hoverboards", &Modules::totalSkis},
                 {74, "hoverboards", &Modules::totalSkis},
                 {75, "headstart", &Modules::totalHeadStart},
                 {89, "headstart", &Modules::totalHeadStart},
                 {90, "scorebooster", &Modules::totalScoreBooster},
                 {99, "scorebooster", &Modules::totalScoreBooster}};
    // One box per row, ten in all, lets a single opened page serve every case.
    PageOpenMysteryBox& page = Open(static_cast<int>(std::size(cases)), "ShopItems");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        // The replaced draw must be in place before the tap that opens the box. Zeroing the total
        // keeps it clear of its limit, so any grant shows as more than 0.
        page.drawReward = [r = c.r] { return r; };
        *c.total = 0;
        Tap();
        // Long enough for both the half-second reveal and the one-second lock, so the next tap is
        // accepted.
        Run(1.05f);
        ASSERT_TRUE(page.itemBonus);
        EXPECT_EQ(page.itemBonus->name(), c.reward);
        EXPECT_GT(*c.total, 0);
        Tap();  // the next box
    }
}

TEST_F(MysteryBoxPage, ItLeadsToThePageNamedOrHomeForAnUnknownOne) {
    const struct {
        const char* next;
        const char* shown;
    } cases[] = {{"ShowAchievement", "containAchievement"},
                 {"ShopItems", "containShopItem"},
                 {"Elsewhere", "containMainGame"}};
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        // The page opens even with a count of 0, and one opening is then enough to leave it.
        Modules::totalMysteryBox = 0;
        Modules::nextPageOpenBox = c.next;
        PageOpenMysteryBox::Open(Modules::containMainGame);
        Tap();
        Run(1.05f);
        Tap();
        EXPECT_FALSE(At("containOpenBox").activeSelf());
        EXPECT_TRUE(At(c.shown).activeSelf());
        // Hides the pages again so that a later row cannot pass on a page left active by an
        // earlier one.
        for (const char* page : {"containAchievement", "containShopItem"})
            At(page).setActive(false);
    }
}

TEST_F(MysteryBoxPage, TheBackKeyTapsToo) {
    PageOpenMysteryBox& page = Open(1, "ShopItems");
    world.system<InputSystem>()->playScript(*parseInputScript("1 key back\n", "test").script);
    Frames(3);
    EXPECT_FALSE(page.allowTap);
}

}  // namespace
}  // namespace tl::test
