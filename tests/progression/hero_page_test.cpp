// The runner page on the game's own content: what each entry's button says on a fresh install,
// buying with exactly the price, choosing, the refusal and its lock, the lists built one button
// a step with the entry shown lit, the voice lines, the ride on a board, and what play does.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/audio/sound_player.h"
#include "platform/scene/object.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/text.h"
#include "progression/ChangeImageClick.h"
#include "progression/HeroCatalogue.h"
#include "progression/PageConstructHero.h"
#include "runner/HeroController.h"
#include "runner/SkisController.h"
#include "support/game_fixture.h"

namespace tl::test {
namespace {

const std::string kPage = "containHeroConstruct/Canvas/";
const std::string kRunnerValue = kPage + "panelBuyHero/ButtonBuy/textValueHero";
const std::string kBoardValue = kPage + "panelBuySkis/ButtonBuy/textValueSkis";

// Works for content whose direct parent carries the ScrollList; it must not be given another
// object.
ScrollList& ListOf(const GameObject& content) {
    return *content.parent()->getComponent<ScrollList>();
}

// Open() boots the game and enters the page through the menu's button, so a saved choice a test
// wants the page to find has to be written before it. The tests then mostly call the page's button
// handlers directly and read the texts, colours and saved values they leave.
class HeroPage : public GameFixture {
  protected:
    PageConstructHero& Open() {
        Start();
        Click("containMainGame/CanvasMain/containUIMenu/buttonHero");
        Frames(1);
        return On<PageConstructHero>("containHeroConstruct/MainCamera");
    }
    // Runs physics steps until both lists are built.
    void BuildLists(PageConstructHero& page) {
        // A flag stays set while its list is being built. The limit of 40 frames lets a list that
        // never completes fail an expectation later instead of hanging the test.
        for (int i = 0; i < 40 && (page.mesLoadListHero || page.mesLoadListSkis); ++i)
            Frames(1);
    }
    static std::vector<std::string> Codes(const std::vector<ObjectRef>& list,
                                          HeroCatalogue::EntryOf entry) {
        std::vector<std::string> codes;
        for (const ObjectRef& t : list)
            codes.push_back(entry(*t).code);
        return codes;
    }
};

TEST_F(HeroPage, OnAFreshInstallTheFirstRunnerAndBoardAreSelectedAndTheRestShowTheirPrices) {
    PageConstructHero& page = Open();
    ASSERT_EQ(Modules::listHeroUse.size(), 7u);
    ASSERT_EQ(Modules::listSkisUse.size(), 10u);
    std::vector<float> runnerPrices, boardPrices;
    for (const ObjectRef& runner : Modules::listHeroUse) {
        const CatalogueEntry entry = HeroCatalogue::Runner(*runner);
        page.ButtonHeroClick(entry.code);
        // The first entry is owned and in use from the start. The cast matters, as std::to_string
        // on a float would add six decimals.
        EXPECT_EQ(TextAt(kRunnerValue),
                  entry.code == "001" ? "SELECTED" : std::to_string(static_cast<int>(entry.cost)))
            << entry.code;
        EXPECT_EQ(TextAt(kPage + "panelBuyHero/textNoteHero"),
                  AllLanguages::Text(AllLanguages::get().heroInfoHero.at(entry.note)));
        EXPECT_EQ(On<UiImage>(kPage + "panelBuyHero/iconSale").color.a,
                  entry.iconSale.empty() ? 0.0f : 1.0f)
            << "the sale badge, only on entries that have one";
        runnerPrices.push_back(entry.cost);
    }
    page.ButtonBuySkisClick(true);
    for (const ObjectRef& board : Modules::listSkisUse) {
        const CatalogueEntry entry = HeroCatalogue::Board(*board);
        page.ButtonSkisClick(entry.code);
        EXPECT_EQ(TextAt(kBoardValue),
                  entry.code == "001" ? "SELECTED" : std::to_string(static_cast<int>(entry.cost)))
            << entry.code;
        boardPrices.push_back(entry.cost);
    }
    // Every runner and board is its own entry with a price of its own.
    const auto codes = Codes(Modules::listHeroUse, &HeroCatalogue::Runner);
    // A set drops repeats, so seven left of seven means no code is used twice.
    EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), 7u);
    // The first entry is skipped: it is owned from the start, so its button shows no price.
    EXPECT_TRUE(
        std::all_of(runnerPrices.begin() + 1, runnerPrices.end(), [](float p) { return p > 0; }));
    EXPECT_TRUE(
        std::all_of(boardPrices.begin() + 1, boardPrices.end(), [](float p) { return p > 0; }));
}

TEST_F(HeroPage, BuyingWithExactlyThePriceLeavesNoCoinsAndTheRunnerIsChosenForGood) {
    PageConstructHero& page = Open();
    page.ButtonHeroClick("004");
    // Read from the button and not written here, so the test holds when the catalogue's prices
    // change.
    const int price = std::stoi(TextAt(kRunnerValue));
    // Exactly the price is the edge case: a purchase that asked for more than the price would be
    // refused.
    Modules::totalCoin = price;
    page.ButtonCoinHeroClick();
    EXPECT_EQ(Modules::totalCoin, 0);
    EXPECT_EQ(TextAt(kRunnerValue), "SELECTED");
    EXPECT_EQ(Modules::codeHeroUse, "004");
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
    EXPECT_EQ(Saved("SaveCoin"), "0");
    EXPECT_EQ(Saved("SaveHeroUnlock"), "001;004");
    EXPECT_EQ(Saved("SaveBodyHero"), "004") << "a purchase is saved as the choice";

    // Choosing an owned one saves at once; showing the other one says it is owned.
    page.ButtonHeroClick("001");
    // The same handler buys and chooses. The purse is at 0 here, so this passes only if an owned
    // runner costs nothing.
    page.ButtonCoinHeroClick();
    EXPECT_EQ(Saved("SaveBodyHero"), "001");
    page.ButtonHeroClick("004");
    EXPECT_EQ(TextAt(kRunnerValue), "UNLOCKED");
}

TEST_F(HeroPage, TooFewCoinsShowsTheRefusalForASecondDuringWhichPressesDoNothing) {
    PageConstructHero& page = Open();
    page.ButtonBuySkisClick(true);
    page.ButtonSkisClick("008");
    // Text and colour are noted before the refusal replaces them, to check later that both come
    // back.
    const std::string price = TextAt(kBoardValue);
    const Color normal = On<Text>(kBoardValue).color;
    Modules::totalCoin = 10;
    page.ButtonCoinSkisClick();
    EXPECT_EQ(TextAt(kBoardValue), "Not enough coins");
    EXPECT_EQ(On<Text>(kBoardValue).color, page.colorError);
    EXPECT_TRUE(page.showErrorSkis);
    // Now the coins would do, so the running refusal is the one thing that can stop the next
    // press.
    Modules::totalCoin = 1000000;
    Run(0.5f);
    page.ButtonCoinSkisClick();
    EXPECT_EQ(Modules::totalCoin, 1000000) << "pressed during the refusal";
    // 0.5 and 0.6 seconds make 1.1, just past the second the refusal lasts.
    Run(0.6f);
    EXPECT_FALSE(page.showErrorSkis);
    EXPECT_EQ(TextAt(kBoardValue), price);
    EXPECT_EQ(On<Text>(kBoardValue).color, normal);
    EXPECT_EQ(Modules::listSkisUnlock, std::vector<std::string>{"001"});
}

TEST_F(HeroPage, ARefusalDarkensTheButtonAndEndsWhenThePageIsLeftAndOpenedAgain) {
    PageConstructHero& page = Open();
    const std::string face = kPage + "panelBuyHero/ButtonBuy";
    const Color normalFace = On<UiImage>(face).color;
    const Color normalText = On<Text>(kRunnerValue).color;
    page.ButtonHeroClick("005");
    Modules::totalCoin = 0;
    page.ButtonCoinHeroClick();
    EXPECT_EQ(On<UiImage>(face).color, page.colorErrorFace) << "so the red note reads";
    // Hardly any time passes between the refusal and leaving, so its end has to come from closing
    // or opening the page and not from the timer.
    Click(kPage + "NavBar/buttonHome");
    Click("containMainGame/CanvasMain/containUIMenu/buttonHero");
    Frames(1);
    EXPECT_FALSE(page.showErrorHero);
    EXPECT_EQ(On<UiImage>(face).color, normalFace);
    EXPECT_EQ(On<Text>(kRunnerValue).color, normalText);
    EXPECT_EQ(TextAt(kRunnerValue), "SELECTED");
    // The second refusal checks what the page goes back to: had it noted the error colours as the
    // normal ones, they would return once the second is over.
    page.ButtonHeroClick("005");
    page.ButtonCoinHeroClick();
    Run(1.05f);
    EXPECT_EQ(On<Text>(kRunnerValue).color, normalText) << "the normal colour was not lost";
    EXPECT_EQ(On<UiImage>(face).color, normalFace);
}

TEST_F(HeroPage, TheListsAreBuiltOneButtonAStepWithTheEntryShownLitAndScrolledTo) {
    // Saved before Open(), because booting the game reads the choice from the store.
    Modules::codeHeroUse = "006";
    Modules::SaveBodyHero();
    PageConstructHero& page = Open();
    GameObject& content = *page.contentHero;
    // The frame in Open() may already have built some buttons, so the number is read and not
    // assumed.
    const int built = content.childCount();
    EXPECT_LT(built, 7);
    world.step(0.02f);
    EXPECT_EQ(content.childCount(), std::min(built + 1, 7)) << "one more each physics step";
    BuildLists(page);
    ASSERT_EQ(content.childCount(), 7);
    EXPECT_EQ(page.indexChooseHero, 5);
    // Lit and dimmed differ by layer: the shown entry's thumbnail is on layer 0, the others on
    // MCG-Night.
    const auto night = world.layers().index("MCG-Night");
    for (int i = 0; i < 7; ++i) {
        const auto& button = *content.child(i).getComponent<ChangeImageClick>();
        ASSERT_TRUE(button.thumbnail);
        EXPECT_EQ(button.thumbnail->layer(), i == 5 ? 0 : *night) << i;
    }
    EXPECT_FLOAT_EQ(ListOf(content).normalizedPosition(), page.valueScrollHero.at(5));

    // Pressing another button lights it and dims the rest.
    content.child(2).getComponent<ChangeImageClick>()->ButtonClick("ButtonHeroClick");
    // The button is given a handler name and no code; the page must have received the button's own
    // codeObject.
    EXPECT_EQ(page.codeHeroChoose, content.child(2).getComponent<ChangeImageClick>()->codeObject);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(content.child(i).getComponent<ChangeImageClick>()->thumbnail->layer(),
                  i == 2 ? 0 : *night);
    }
}

TEST_F(HeroPage, EachRunnerGreetsWithItsOwnVoiceAndRidesTheBoardShownOnTheOtherTab) {
    PageConstructHero& page = Open();
    ASSERT_EQ(page.audioHero.size(), 7u);
    const auto& voice = On<SoundPlayer>("containHeroConstruct/MainCamera");
    for (int i = 0; i < 7; ++i) {
        page.ButtonHeroClick(HeroCatalogue::Runner(*Modules::listHeroUse[i]).code);
        // Clips are matched to runners by position, so audioHero must keep the order of
        // listHeroUse.
        EXPECT_EQ(voice.clip(), page.audioHero[i]) << i;
    }
    page.ButtonBuySkisClick(true);
    page.ButtonSkisClick("009");
    ASSERT_TRUE(page.heroChooseShow);
    // The board is searched for below the runner on show, so finding it under BoneSkis proves it
    // was put on that runner.
    const GameObject* board = Modules::GetChildGameObject(page.heroChooseShow.get(), "Skis");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->parent()->name(), "BoneSkis");
    EXPECT_EQ(board->getComponent<SkisController>()->idSkis, "009");
}

TEST_F(HeroPage, ASavedCodeThatLeftTheCatalogueShowsTheFirstEntryAndShortListsAreHeld) {
    // The code 042 fits no runner and the empty code no board; both sides must fall back to the
    // first entry.
    Modules::codeHeroUse = "042";
    Modules::SaveBodyHero();
    Modules::codeSkisUse = "";
    Modules::SaveSkisHero();
    PageConstructHero& page = Open();
    EXPECT_EQ(Modules::codeHeroUse, "042") << "the saved choice is kept";
    EXPECT_EQ(page.codeHeroChoose, "001");
    EXPECT_EQ(page.indexChooseHero, 0);
    // Cut after opening: runner 007 has index 6, past the two clips left and past the now empty
    // position list.
    page.audioHero.resize(2);
    page.valueScrollHero.clear();
    page.ButtonHeroClick("007");  // no voice line and no list position of its own
    page.ButtonBuySkisClick(false);
    EXPECT_EQ(page.codeSkisChoose, "001");
    BuildLists(page);
    page.ButtonBuyHeroClick(false);
    BuildLists(page);
    EXPECT_FLOAT_EQ(ListOf(*page.contentHero).normalizedPosition(), 1.0f);
}

// The parameter tells whether a runner is bought before play is pressed.
class HeroPagePlay : public HeroPage, public ::testing::WithParamInterface<bool> {};

TEST_P(HeroPagePlay, AfterAChoiceRebuildsTheMenuWithItAndWithoutOneStartsTheRunAtOnce) {
    const bool choose = GetParam();
    PageConstructHero& page = Open();
    if (choose) {
        page.ButtonHeroClick("002");
        Modules::totalCoin = 100000;
        page.ButtonCoinHeroClick();
    }
    // This reference does not keep the runner alive: it turns empty when the runner is destroyed,
    // which is how a rebuild is noticed below.
    const ObjectRef before = Modules::mainCharacter;
    Click(kPage + "NavBar/buttonPlay");
    EXPECT_FALSE(At("containHeroConstruct").activeSelf());
    EXPECT_TRUE(At("containMainGame").activeSelf());
    EXPECT_EQ(static_cast<bool>(before), !choose) << "a choice rebuilt the runner";
    ASSERT_TRUE(Modules::mainCharacter);
    EXPECT_EQ(Modules::mainCharacter->getComponent<HeroController>()->idHero,
              choose ? "002" : "001");
    Run(0.3f);
    EXPECT_NE(Modules::statusGame, StatusGame::menu) << "the run starts at once";
}

INSTANTIATE_TEST_SUITE_P(Choice, HeroPagePlay, ::testing::Bool());

}  // namespace
}  // namespace tl::test
