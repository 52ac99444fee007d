// The main page driven frame by frame: reset, the rating offer, the play tap and run-in, the back
// key, the actors it builds and the menu counters.

#include <gtest/gtest.h>

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/animation/clip_player.h"
#include "platform/animation/state_animator.h"
#include "platform/scene/object.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "run/ButtonStatus.h"
#include "runner/EnemyController.h"
#include "support/page_fixture.h"
#include "track/CreatePoolTerrains.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"

namespace tl::test {
namespace {

using PageFlow = PageFixture;

// The state starts as over, so finding the menu afterwards shows that opening the page reset it.
// The board hangs from a bone of the runner, not from the runner itself, and so follows its clips.
TEST_F(PageFlow, StartResetsToTheMenuWithRunnerOnItsBoardChaserAndPoliceCar) {
    Modules::statusGame = StatusGame::over;
    Open();
    Frames(1);
    EXPECT_EQ(Modules::statusGame, StatusGame::menu);
    EXPECT_TRUE(page->containUIMenu->activeSelf());
    EXPECT_FALSE(page->containUIPlay->activeSelf());
    EXPECT_EQ(TextOf(page->textCoinPlay), "0");
    EXPECT_EQ(TextOf(page->textTotalSkis), "5");

    ASSERT_TRUE(Modules::mainCharacter);
    EXPECT_EQ(Modules::mainCharacter->parent(), page->containMainGame.get());
    EXPECT_NEAR(Modules::mainCharacter->transform().position().y, 0.3f, 1e-5f);
    ASSERT_NE(Modules::GetChildGameObject(Modules::mainCharacter.get(), "Skis"), nullptr);
    EXPECT_EQ(Modules::GetChildGameObject(Modules::mainCharacter.get(), "Skis")->parent()->name(),
              "BoneSkis");
    const auto* clips = Modules::mainCharacter->getComponent<ClipPlayer>();
    EXPECT_TRUE(clips->isPlaying("actionMenu"));

    ASSERT_TRUE(page->createEnemyLeft);
    EXPECT_EQ(page->createEnemyLeft->transform().position(), (Vec3{-2, 0, -1.5f}));
    // No terrain block is shown yet: the police car waits under the main page root.
    ASSERT_TRUE(page->carPolice);
    EXPECT_EQ(page->carPolice->parent(), page->containMainGame.get());
}

// The track has to be complete before the page opens, since the reset places the police car on
// whatever block is first at that moment. As a child of that block the car moves away with it.
TEST_F(PageFlow, WithATrackThePoliceCarStandsOnTheFirstBlockAndIsLeftBehindWithIt) {
    GameObject& street = world.createObject("A01", templates);
    street.addComponent<TerrainInformation>().codeTerrain = "A01";
    GameObject& holder = world.createObject("PoolTerrains");
    auto& pool = holder.addComponent<CreatePoolTerrains>();
    pool.listTypeTerrain = {&street};
    // Four codes give the four blocks expected in listShowTerrain below.
    pool.listSceneTerrain = {ListCodeTerrain({"A01", "A01", "A01", "A01"})};
    pool.CallStart();
    // The pool is built one block per call, so the loop goes on until it reports that it is
    // complete.
    while (!pool.IsComplete())
        pool.BuildNextBlock();
    Modules::poolTerrains = &holder;
    page->gameObject().addComponent<TerrainController>().listIndexScenesNormal = {0};
    Open();
    Frames(1);
    const auto* stream = page->gameObject().getComponent<TerrainController>();
    ASSERT_EQ(stream->listShowTerrain.size(), 4u);
    ASSERT_TRUE(page->carPolice);
    EXPECT_EQ(page->carPolice->parent(), stream->listShowTerrain.front().get());
    EXPECT_EQ(page->carPolice->transform().position(), (Vec3{-4, 0, -8}));
}

// A reset must remove the old actors before the new ones count. The kept reference turns false
// once its object is gone, and the count under the page root catches a runner that was added
// beside the old one.
TEST_F(PageFlow, ResettingAgainReplacesTheActorsInsteadOfAddingMore) {
    Open();
    Frames(1);
    const ObjectRef firstRunner = Modules::mainCharacter;
    page->ResetGame();
    Frames(1);
    EXPECT_FALSE(firstRunner);
    int runners = 0;
    // The comparison adds 1 for a child named 001 and 0 for another, so a leftover runner would
    // make the sum 2.
    for (int i = 0; i < page->containMainGame->childCount(); ++i)
        runners += page->containMainGame->child(i).name() == "001";
    EXPECT_EQ(runners, 1);
}

// A runner or board this content lacks (granted by a reward, added by later content) shows as
// the first one, and the saved choice stays as it was.
TEST_F(PageFlow, AnUnknownRunnerOrBoardShowsTheFirstAndKeepsTheChoice) {
    // Both codes are saved before opening, so the checks at the end can tell whether the fallback
    // to 001 leaked into memory or into the settings store.
    Modules::codeHeroUse = "007";
    Modules::codeSkisUse = "009";
    Modules::SaveBodyHero();
    Modules::SaveSkisHero();
    Open();
    Frames(1);
    ASSERT_TRUE(Modules::mainCharacter);
    EXPECT_EQ(Modules::mainCharacter->name(), "001");
    EXPECT_NE(Modules::GetChildGameObject(Modules::mainCharacter.get(), "Skis"), nullptr);
    EXPECT_EQ(Modules::codeHeroUse, "007");
    EXPECT_EQ(Modules::codeSkisUse, "009");
    EXPECT_EQ(SettingsStore::current().getString("SaveBodyHero"), "007");
    EXPECT_EQ(SettingsStore::current().getString("SaveSkisHero"), "009");
}

// The tap hides the menu at once, but the state moves later: an event of the page animation sets
// start, and the end of the runner's ohNoMenu clip sets play. Code that reads statusGame right
// after the tap therefore still sees menu.
TEST_F(PageFlow, TapGoesMenuStartPlayAfterTheRunnersDismayClip) {
    Open();
    Frames(1);
    page->ClickPlayGame(true);
    EXPECT_FALSE(page->containUIMenu->activeSelf());
    EXPECT_EQ(Modules::statusGame, StatusGame::menu);

    Frames(6);  // the start event of the page animation
    ASSERT_EQ(Modules::statusGame, StatusGame::start);
    // The wait is as long as the clip, so a runner with a longer clip starts its run later. The
    // timing below is taken from this length and not from a fixed number.
    const float clipLength = Modules::mainCharacter->getComponent<ClipPlayer>()->length("ohNoMenu");
    EXPECT_FLOAT_EQ(page->timeAniStart, clipLength);
    // The runner stands on its board in the menu but begins the run without it.
    EXPECT_EQ(Modules::GetChildGameObject(Modules::mainCharacter.get(), "Skis"), nullptr);
    EXPECT_TRUE(page->createEnemyLeft->getComponent<ClipPlayer>()->isPlaying("run"));
    // The run-in takes the chaser to its lateral point and near place.
    const auto& chaser = *page->createEnemyLeft->getComponent<EnemyController>();
    EXPECT_FLOAT_EQ(page->pointEnemyLeftTarget.x, chaser.pointX);
    EXPECT_FLOAT_EQ(page->pointEnemyLeftTarget.z, chaser.pointZNear);

    // The two waits close in on the end of the clip from both sides. With a clip of 1 s the state
    // is still start after 0.9 s and is play after 1.05 s.
    Run(clipLength - 0.1f);
    EXPECT_EQ(Modules::statusGame, StatusGame::start);
    Run(0.15f);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_TRUE(page->containUIPlay->activeSelf());
    EXPECT_EQ(Modules::mainCharacter->transform().position(), (Vec3{0, 0.3f, 0}));
    // First run: the guide sends the chaser one level further away.
    EXPECT_EQ(Modules::distanceEnemy, 2);
    EXPECT_FALSE(Modules::allowUseHoverbike);

    // Within five seconds of play the police car has been switched off.
    Run(5);
    EXPECT_FALSE(page->carPolice->activeSelf());
}

// The pause control is built by hand and given to the page before it opens. The button is its own
// background, so the tint that ButtonStatus describes can be read from the same object.
TEST_F(PageFlow, ThePauseButtonIsOffDuringAnOnlineRaceAndTheGuideIsSkipped) {
    GameObject& pause = world.createObject("buttonPause", page->containUIPlay.get());
    auto& control = pause.addComponent<Button>();
    auto& status = pause.addComponent<ButtonStatus>();
    status.myBackground = &pause;
    pause.addComponent<UiImage>();
    page->buttonPause = &pause;
    Open();
    Frames(1);
    // The race goes first, so the second round also proves that an ordinary run switches the
    // button back on.
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online);
        // The race round turns this to NO, so it has to be set again for the ordinary run to show
        // its guide.
        Modules::gameGuide = "YES";
        page->ResetGame();
        // The flag is set between the reset and the start, so it is in place when StartMainGame
        // decides about the guide and the pause button.
        Modules::startViewOnline = online;
        page->StartMainGame();
        // Two seconds cover the run-in, after which the state must be play.
        Run(2);
        ASSERT_EQ(Modules::statusGame, StatusGame::play);
        EXPECT_EQ(control.interactable, !online);
        EXPECT_EQ(pause.getComponent<UiImage>()->color,
                  online ? status.disableColorBackground : status.enableColorBackground);
        // The race skips the guide for this run only: nothing is saved.
        EXPECT_EQ(Modules::gameGuide, online ? "NO" : "YES");
        EXPECT_EQ(Modules::distanceEnemy, online ? 1 : 2);
        EXPECT_EQ(Modules::startViewOnline, online);
        // The handler is called directly, past the disabled button, which shows that the page
        // itself refuses to pause a race.
        page->ButtonPauseGameClick();
        EXPECT_EQ(page->mesPauseGame->activeSelf(), !online);
        page->mesPauseGame->setActive(false);
    }
    // The skipped guide lives in memory alone, so a later launch would still offer it.
    EXPECT_TRUE(SettingsStore::current().getString("SaveGameGuide").empty());
}

// Five launches are enough for the rating offer in the table of the next test, and 1.2 s is longer
// than its delay, so it is the automatic start that keeps the box closed. The request flag is
// cleared when it is used, so a later reset does not start another run.
TEST_F(PageFlow, APageAskingToPlayStartsTheRunWithoutATapAndNeverOffersRating) {
    Modules::autoTapPlay = true;
    Modules::totalUseGame = 5;
    Open();
    Frames(1);
    EXPECT_FALSE(Modules::autoTapPlay);
    EXPECT_FALSE(page->containUIMenu->activeSelf());
    Run(1.2f);
    EXPECT_FALSE(page->rateBox->activeSelf());
    EXPECT_NE(Modules::statusGame, StatusGame::menu);
}

// The offer needs at least three launches, no earlier rating, and a menu that is still in front
// with no dialog when about one second has passed. The last three rows meet the first two
// conditions and break the third during the wait.
TEST_F(PageFlow, RatingOfferFollowsItsTable) {
    enum class Meanwhile { nothing, dialogOpened, menuLeft, runStarted };
    const struct {
        int launches;
        int rated;
        Meanwhile meanwhile;
        bool offered;
    } cases[] = {
        {1, 0, Meanwhile::nothing, false},  {2, 0, Meanwhile::nothing, false},
        {3, 0, Meanwhile::nothing, true},   {1000, 0, Meanwhile::nothing, true},
        {3, 1, Meanwhile::nothing, false},  {3, 0, Meanwhile::dialogOpened, false},
        {3, 0, Meanwhile::menuLeft, false}, {3, 0, Meanwhile::runStarted, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "launches " << c.launches << " rated " << c.rated
                                          << " case " << static_cast<int>(c.meanwhile));
        Modules::totalUseGame = c.launches;
        Modules::clickRate = c.rated;
        // Boxes left open by an earlier case would spoil this one: an open settings dialog blocks
        // the offer, and an open rating box would look like a new offer.
        page->rateBox->setActive(false);
        page->mesSetting->setActive(false);
        // An inactive page is opened and an active one is reset, so the wait for the offer begins
        // anew in both cases.
        if (!page->gameObject().activeSelf()) {
            Open();
            Frames(1);
        } else {
            page->ResetGame();
        }
        // These things happen after the wait has begun, so the conditions have to be judged at its
        // end and not at its start.
        switch (c.meanwhile) {
            case Meanwhile::nothing:
                break;
            case Meanwhile::dialogOpened:
                page->ButtonSettingClick();
                break;
            case Meanwhile::menuLeft:
                page->ButtonRankingClick();
                break;
            case Meanwhile::runStarted:
                page->ClickPlayGame(true);
                break;
        }
        // The two waits enclose the one-second delay: nothing may show at 0.9 s, and at 1.1 s the
        // decision has been made.
        Run(0.9f);
        EXPECT_FALSE(page->rateBox->activeSelf());
        Run(0.2f);
        EXPECT_EQ(page->rateBox->activeSelf(), c.offered);
    }
}

// The key pauses when the state is play, no dialog is open and the run is not an online race. Each
// refused row departs from the accepted one in a single condition.
TEST_F(PageFlow, BackKeyPausesOnlyARunWithNoDialogOpen) {
    const struct {
        StatusGame status;
        bool dialogOpen;
        bool online;
        bool pauses;
    } cases[] = {
        {StatusGame::menu, false, false, false}, {StatusGame::play, false, false, true},
        {StatusGame::play, true, false, false},  {StatusGame::start, false, false, false},
        {StatusGame::play, false, true, false},
    };
    Open();
    Frames(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "status " << static_cast<int>(c.status) << " dialog "
                                          << c.dialogOpen << " online " << c.online);
        // The pause dialog is itself one of the dialogs that block the key, so it must be closed
        // before the next case.
        page->mesPauseGame->setActive(false);
        page->getSkisBox->setActive(c.dialogOpen);
        Modules::statusGame = c.status;
        Modules::startViewOnline = c.online;
        // The press takes effect when the next frame runs.
        input->key(Key::escape);
        Frames(1);
        EXPECT_EQ(page->mesPauseGame->activeSelf(), c.pauses);
    }
}

// The page answers from its own list of dialogs, so a new dialog that should hold back the back
// key or the rating offer has to be added to that list.
TEST_F(PageFlow, CheckNoMessageShowLooksAtEveryListedDialog) {
    Open();
    Frames(1);
    EXPECT_TRUE(page->CheckNoMessageShow());
    // The boxes are opened one at a time and closed again, so a wrong answer points at the box
    // named in the message.
    for (ObjectRef* box :
         {&page->rateBox, &page->mesSetting, &page->mesPauseGame, &page->getSkisBox}) {
        (*box)->setActive(true);
        EXPECT_FALSE(page->CheckNoMessageShow()) << (*box)->name();
        (*box)->setActive(false);
    }
    // A dialog the page does not list (none set here) does not count.
    page->socialMediabox = &Dialog("socialMediabox");
    page->socialMediabox->setActive(true);
    EXPECT_TRUE(page->CheckNoMessageShow());
}

// Closing has two stages: the trigger starts the close animation, and an event in it hides the
// box. Without that event the box would stay active after its animation.
TEST_F(PageFlow, DialogsOpenWithTriOpenAndTheirCloseEventHidesThem) {
    Open();
    Frames(1);
    page->ButtonSkisMenuClick();
    EXPECT_TRUE(page->getSkisBox->activeSelf());
    // The wait lets the opening animation reach its resting state before the close trigger is
    // sent.
    Run(0.3f);
    auto* animator = page->getSkisBox->getComponent<StateAnimator>();
    EXPECT_EQ(animator->currentStateName(), "Shown");
    animator->setTrigger("TriClose");
    Run(0.3f);
    EXPECT_FALSE(page->getSkisBox->activeSelf());
}

// The main page and the ranking page take turns being active, and ResetGame is the way back that
// hides the ranking page again.
TEST_F(PageFlow, MenuButtonsOfPagesSwapThePageRoot) {
    Open();
    Frames(1);
    page->ButtonRankingClick();
    EXPECT_FALSE(page->containMainGame->activeSelf());
    EXPECT_TRUE(page->containAchievement->activeSelf());
    page->ResetGame();
    EXPECT_TRUE(page->containMainGame->activeSelf());
    EXPECT_FALSE(page->containAchievement->activeSelf());
}

// The page compares the total with the last value shown every two seconds while the menu is up. A
// difference flies in as a copy of the effect panel, and the counter changes when that copy is
// gone.
TEST_F(PageFlow, CountersFlyInOnlyOnTheMenu) {
    Open();
    Frames(1);
    // This panel is a template outside the page. What flies is a copy of it under parentSkis with
    // the same name.
    GameObject& effect = world.createObject("panelEffectAddPoint", templates);
    Label(effect, "TextXPoint");
    Modules::panelEffectAddPoint = &effect;
    // An empty answer means that no copy is in flight.
    const auto flying = [&]() -> std::string {
        const GameObject* copy = page->parentSkis->findChild("panelEffectAddPoint");
        return copy ? TextOf(copy->findChild("TextXPoint")) : "";
    };

    // Nothing was shown before the first check: the whole total flies in after 2 s.
    Run(2.05f);
    EXPECT_EQ(flying(), "+5");
    Run(0.35f);
    EXPECT_EQ(TextOf(page->textSkis), "5");

    Modules::totalSkis = 8;
    // This reaches about 4.1 s, just after the second check, which finds 8 against 5 and sends +3.
    Run(1.7f);
    EXPECT_EQ(flying(), "+3");
    EXPECT_EQ(TextOf(page->textSkis), "5");  // the counter follows once the effect is gone
    Run(0.35f);
    EXPECT_EQ(flying(), "");
    EXPECT_EQ(TextOf(page->textSkis), "8");

    // During a run nothing flies; back on the menu the drop shows.
    Modules::statusGame = StatusGame::play;
    Modules::totalSkis = 6;
    // The check due at about 6 s falls inside the run and is passed over, so the old value remains
    // 8.
    Run(2.0f);
    EXPECT_EQ(page->oldValueSkis, 8);
    Modules::statusGame = StatusGame::menu;
    // The check at about 8 s sees the menu again and takes up the change from 8 to 6, so a change
    // made during a run is delayed and not lost.
    Run(2.0f);
    EXPECT_EQ(page->oldValueSkis, 6);
    EXPECT_EQ(TextOf(page->textSkis), "6");
}

// No frame runs between the change and the checks, so the labels must be rewritten inside the
// call. Text and font are both picked by the same language index, so a language needs an entry in
// each table.
TEST_F(PageFlow, ChangeAllLanguageRelabelsTextsAndFontsAtOnce) {
    Open();
    Frames(1);
    const AllLanguages& tables = AllLanguages::get();
    for (int language : {1, 6, 7, 0}) {
        SCOPED_TRACE(language);
        Modules::indexLanguage = language;
        page->ChangeAllLanguage();
        EXPECT_EQ(TextOf(page->textTapToPlay), tables.menuTapToPlay[language]);
        EXPECT_EQ(TextOf(page->textButShop), tables.menuShop[language]);
        EXPECT_EQ(page->textTapToPlay->getComponent<Text>()->font, AllLanguages::FontA(language));
        EXPECT_EQ(TextOf(page->txtSing), tables.sign_in[language]);
    }
}

}  // namespace
}  // namespace tl::test
