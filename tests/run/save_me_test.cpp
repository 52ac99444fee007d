// The end of a run in the real scene: the save-me offer after a crash, its price, its time-out,
// the key dialog, rewarded videos, the first-game-over bonus and the page the run ends on.
// A crash is what the runner does: the game over, then the offer opened by its set-up.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/Modules.h"
#include "platform/device/device.h"
#include "platform/scene/object.h"
#include "platform/services/desktop_rewarded_video.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "run/DialogOpening.h"
#include "run/MessageSaveMe.h"
#include "run/PageMainGame.h"
#include "services/AdsManager.h"
#include "support/booted_game.h"

namespace tl::test {
namespace {

// A crash is imitated in the booted scene, the save-me offer is answered or left to run out, and
// the tests check whether the run goes on or which page it ends on. The offer counts fixed steps
// up to its total time. Keys or a rewarded video revive the runner, too few keys lead to the key
// dialog, and a refusal or time-out leads to the result pages. Keys, coins and the number of
// revivals are static state that lasts between crashes, so the cases set what they depend on.
const std::string kOffer = "MainGame/CanvasDialogs/mesSaveMeBox";
const std::string kKeys = "MainGame/CanvasDialogs/mesNotEnoughKey";
const std::string kFirstBonus = "MainGame/CanvasDialogs/bonusFirstBox";
const std::string kHighScore = "MainGame/containHighScore";
const std::string kRankings = "MainGame/containAchievement";
const std::string kBox = "MainGame/containOpenBox";
const std::string kMain = "MainGame/containMainGame";

class SaveMe : public BootedGame {
  protected:
    // The first bonus is marked as paid, because otherwise a lost run would stop at the bonus box
    // before its result page. The connection is forced on so that the video button does not depend
    // on the machine.
    void SetUp() override {
        BootedGame::SetUp();
        Device::overrideInternetReachable(true);
        Modules::bonusFirst = 1;
    }
    // The override is global and would reach into later tests if it were not lifted here.
    void TearDown() override {
        Device::overrideInternetReachable(std::nullopt);
        BootedGame::TearDown();
    }
    // The state is over before the offer opens, as after a real crash. The frame that follows may
    // already count some steps, so tests read tunTime instead of assuming it is 0.
    void Crash() {
        Modules::statusGame = StatusGame::over;
        DialogOpening::OpenDialog(Modules::mesSaveMeBox, "StartShowMessage");
        Frames(1);
    }
    // After a run's end: the result pages go and the run goes on, as if it had not ended.
    void BackToRun() {
        for (const std::string& page : {kHighScore, kRankings, kBox})
            world.find(page)->setActive(false);
        world.find(kMain)->setActive(true);
        Modules::statusGame = StatusGame::play;
    }
    MessageSaveMe& Offer() { return *world.find(kOffer)->getComponent<MessageSaveMe>(); }
    std::string TextOf(const std::string& path) const {
        const GameObject* object = world.find(path);
        const Text* text = object ? object->getComponent<Text>() : nullptr;
        return text ? text->text() : "(none)";
    }
    // The cast to a reference throws if another video service is installed, so a wrong set-up
    // fails here and not later.
    DesktopRewardedVideo& Videos() {
        return dynamic_cast<DesktopRewardedVideo&>(RewardedVideo::current());
    }
    void Revive() { Click(kOffer + "/buttonSaveMe"); }
    // The video button; a scripted answer has arrived when this returns.
    void WatchVideo() {
        Click(kOffer + "/buttonVideo");
        Frames(2);
    }
    // Single fixed steps are driven here because the offer's time is a count of steps, which makes
    // its end exact.
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            world.step(world.time().fixedDeltaTime);
    }
};

// The price is two to the power of timeSaveMe, giving 1, 2 and 4 here. The video revival costs no
// keys but still raises the count, so the keys go 10, 9, 9, 5.
TEST_F(SaveMe, ThePriceDoublesWithEveryRevivalOfTheRunVideoOnesIncludedAndStartsAgainNextRun) {
    StartRun();
    Modules::totalKey = 10;
    Crash();
    EXPECT_EQ(TextOf(kOffer + "/buttonSaveMe/textKey"), "1");
    EXPECT_EQ(TextOf(kOffer + "/rowKeys/totalTextKey"), "10");
    Revive();
    EXPECT_EQ(Modules::totalKey, 9);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_EQ(SettingsStore::current().getString("SaveKey"), "9");

    Crash();
    EXPECT_EQ(TextOf(kOffer + "/buttonSaveMe/textKey"), "2");
    // The answer must be scripted before the button is pressed, or the video card would stay open
    // waiting for one.
    Videos().scriptNext(VideoOutcome::rewarded);
    WatchVideo();
    EXPECT_EQ(Modules::totalKey, 9);  // the video pays the revival
    EXPECT_EQ(Modules::statusGame, StatusGame::play);

    Crash();
    EXPECT_EQ(TextOf(kOffer + "/buttonSaveMe/textKey"), "4");
    Revive();
    EXPECT_EQ(Modules::totalKey, 5);
    EXPECT_EQ(Modules::timeSaveMe, 3);

    Modules::ResetGame();
    EXPECT_EQ(Modules::PriceSaveMe(), 1);
}

TEST_F(SaveMe, ThePriceAgainstTheKeysOwned) {
    struct Case {
        int timeSaveMe;
        int keys;
        bool revives;
        int keysAfter;
        std::string shownPrice;
    };
    // Thirty revivals give 2^30 = 1073741824, which still fits an int. Forty would not, so the
    // price stays at INT_MAX: one key fewer is refused, and exactly that many leaves 0.
    const Case cases[] = {
        {0, 1, true, 0, "1"},
        {2, 4, true, 0, "4"},
        {2, 3, false, 3, "4"},
        {30, INT_MAX, true, INT_MAX - (1 << 30), "1073741824"},
        // No overflow: the price stops at the int range instead of turning negative.
        {40, INT_MAX - 1, false, INT_MAX - 1, "2147483647"},
        {40, INT_MAX, true, 0, "2147483647"},
    };
    StartRun();
    for (const Case& c : cases) {
        Modules::timeSaveMe = c.timeSaveMe;
        Modules::totalKey = c.keys;
        Crash();
        EXPECT_EQ(TextOf(kOffer + "/buttonSaveMe/textKey"), c.shownPrice) << c.timeSaveMe;
        Revive();
        EXPECT_EQ(Modules::totalKey, c.keysAfter) << c.timeSaveMe;
        EXPECT_EQ(Modules::statusGame == StatusGame::play, c.revives) << c.timeSaveMe;
        EXPECT_EQ(Shown(kKeys), !c.revives) << c.timeSaveMe;
        // A refused revival leaves the key dialog open. Cancelling it ends the run, which then has
        // to be put back into play for the next case.
        if (!c.revives) {
            Click(kKeys + "/buttonCancel");
            EXPECT_TRUE(Shown(kRankings));
            BackToRun();
        }
    }
}

// No frame runs between the two calls, so the offer may still be closing at the second. It has to
// be ignored completely: it neither takes another key nor opens the key dialog.
TEST_F(SaveMe, ARevivalTappedTwiceWhileTheOfferClosesPaysAndRevivesOnce) {
    StartRun();
    Modules::totalKey = 5;
    Crash();
    Offer().ButtonSaveMeClick();
    Offer().ButtonSaveMeClick();
    EXPECT_EQ(Modules::totalKey, 4);
    EXPECT_EQ(Modules::timeSaveMe, 1);
    EXPECT_FALSE(Shown(kKeys));
}

TEST_F(SaveMe, TheOfferRunsOutAfterThreeSecondsOfStepsAndTheRunEnds) {
    StartRun();
    Modules::totalKey = 5;
    Modules::coinPlayer = 30;
    Modules::totalCoin = 100;
    Crash();
    const int total = Offer().totalTime;
    EXPECT_EQ(total, Modules::SecondsToTimePerFrame(3));
    // Steps already counted by the crash frame are taken off. With a total of 150 and one step
    // counted, 74 more reach 75, half of the time.
    Steps(total / 2 - Offer().tunTime);
    const float half =
        world.find(kOffer + "/Cooldown/iconCooldown")->getComponent<UiImage>()->fillAmount;
    EXPECT_NEAR(half, 0.5f, 0.01f);
    // At exactly the total the offer is still open, and it is the step after it that closes it and
    // ends the run.
    Steps(total - Offer().tunTime);
    EXPECT_TRUE(Shown(kOffer));
    Steps(1);
    EXPECT_FALSE(Shown(kOffer));
    EXPECT_FALSE(Offer().mesShow);
    EXPECT_TRUE(Shown(kRankings));
    EXPECT_FALSE(Shown(kMain));
    // Ending the run banks its coins: 100 + 30.
    EXPECT_EQ(Modules::totalCoin, 130);

    // A revival tapped after the time is up changes nothing.
    Offer().ButtonSaveMeClick();
    EXPECT_EQ(Modules::totalKey, 5);
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
}

// The bonus box comes between the time-out and the result page, which opens when the box is
// closed. The 5000 coins and the board are granted when the box appears and not when its button is
// pressed.
TEST_F(SaveMe, TheFirstLostRunEndsThroughTheFirstBonusOnlyOnce) {
    StartRun();
    Modules::bonusFirst = 0;
    Modules::totalCoin = 10;
    Modules::listSkisUnlock = {"001"};
    Crash();
    Steps(Offer().totalTime + 1);
    EXPECT_TRUE(Shown(kFirstBonus));
    EXPECT_FALSE(Shown(kRankings));
    EXPECT_EQ(Modules::totalCoin, 5010);
    EXPECT_EQ(Modules::listSkisUnlock, (std::vector<std::string>{"001", "002"}));
    EXPECT_EQ(Modules::bonusFirst, 1);
    // The flag is saved as the first field of the record, so the bonus stays paid after a restart.
    EXPECT_EQ(SettingsStore::current().getString("SaveBonusWinFirst").substr(0, 2), "1;");

    Click(kFirstBonus + "/buttonBonusFirst");
    EXPECT_FALSE(Shown(kFirstBonus));
    EXPECT_TRUE(Shown(kRankings));

    // A second bonus would find "002" there already; the first one is never paid again.
    Modules::ShowBonusFirst();
    EXPECT_EQ(Modules::listSkisUnlock, (std::vector<std::string>{"001", "002"}));
}

// The apply button checks the keys again when it is pressed, so keys gained while the dialog was
// open count. Cancel ends the run even when there are enough.
TEST_F(SaveMe, TheKeyDialogRevivesWhenKeysHaveBecomeEnoughOtherwiseItEndsTheRun) {
    struct Case {
        const char* button;
        bool enoughMeanwhile;
        bool revives;
    };
    StartRun();
    for (const Case c : {Case{"buttonApply", true, true}, Case{"buttonApply", false, false},
                         Case{"buttonCancel", true, false}}) {
        SCOPED_TRACE(std::string(c.button) + (c.enoughMeanwhile ? " enough" : " short"));
        Modules::totalKey = 0;
        Crash();
        Revive();
        ASSERT_TRUE(Shown(kKeys));
        // The price is read anew in each case, because the revival in the first one raises it from
        // 1 to 2.
        const int price = Modules::PriceSaveMe();
        EXPECT_EQ(TextOf(kKeys + "/textNeedKeys"), "NEED KEYS: " + std::to_string(price));
        EXPECT_EQ(TextOf(kKeys + "/rowKeys/textTotalKeySave"), "0");
        Modules::totalKey = c.enoughMeanwhile ? price : price - 1;
        Click(kKeys + "/" + c.button);
        EXPECT_FALSE(Shown(kKeys));
        EXPECT_EQ(Modules::statusGame == StatusGame::play, c.revives);
        EXPECT_EQ(Shown(kRankings), !c.revives);
        BackToRun();
    }
}

TEST_F(SaveMe, AVideoThatEndsWithoutARewardLetsTheOfferCountOnAndALateRewardRevivesNothing) {
    StartRun();
    Crash();
    // The counter must move by exactly one for each step, so a timer that is stopped or runs twice
    // gives false.
    const auto countsOn = [this] {
        const int before = Offer().tunTime;
        Steps(5);
        return Offer().tunTime == before + 5;
    };
    // This script answers one request. The second press below has none, so the video card stays
    // open until the test finishes it.
    Videos().scriptNext(VideoOutcome::failed);
    WatchVideo();
    EXPECT_TRUE(countsOn());

    // The stand-in's card: the clock stands still while it shows, and runs again once skipped.
    Click(kOffer + "/buttonVideo");
    ASSERT_TRUE(Videos().showing());
    EXPECT_TRUE(Offer().stopTimer);
    EXPECT_FALSE(countsOn());
    Videos().finish(VideoOutcome::skipped);
    Frames(2);
    EXPECT_TRUE(countsOn());

    // The remaining steps and one more run the offer out before the late reward arrives.
    Steps(Offer().totalTime - Offer().tunTime + 1);
    ASSERT_TRUE(Shown(kRankings));
    // The reward may arrive after the run has ended, so the handler must first see whether the
    // offer is still open. The revival count stays at 0 as well.
    Offer().vedioSuccessToContinue();
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
    EXPECT_EQ(Modules::timeSaveMe, 0);
}

// The refusal comes before a video is requested, so the request count does not move and the
// offer's timer goes on.
TEST_F(SaveMe, WithoutAConnectionTheVideoIsRefusedWithAToastAndTheOfferCountsOn) {
    StartRun();
    Device::overrideInternetReachable(false);
    Crash();
    const int requests = Videos().requests();
    Click(kOffer + "/buttonVideo");
    EXPECT_EQ(Videos().requests(), requests);
    EXPECT_EQ(world.system<UiSystem>()->toasts().current(), "please check Internet connection.");
    const int before = Offer().tunTime;
    Steps(3);
    EXPECT_EQ(Offer().tunTime, before + 3);
}

// A new best score comes first, then unopened boxes, then the rankings. The first row has a box as
// well and still opens the high-score page.
TEST_F(SaveMe, GameOverOpensThePageOfTheRunsResultAndBanksTheCoinsInEach) {
    struct Case {
        float score, best;
        int boxes;
        std::string page;
    };
    const Case cases[] = {
        {250, 100, 1, kHighScore},
        {100, 100, 1, kBox},  // an equal score is no new best
        {100, 100, 0, kRankings},
    };
    StartRun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        Modules::scorePlayer = c.score;
        Modules::totalScore = c.best;
        Modules::totalMysteryBox = c.boxes;
        Modules::coinPlayer = 70;
        Modules::totalCoin = 1000;
        Modules::nextPageOpenBox = "";
        Modules::HandleGameOver();
        Frames(1);
        EXPECT_TRUE(Shown(c.page));
        EXPECT_FALSE(Shown(kMain));
        EXPECT_EQ(Modules::totalCoin, 1070);
        EXPECT_EQ(SettingsStore::current().getString("SaveCoin"), "1070");
        EXPECT_EQ(Modules::totalScore, std::max(c.score, c.best));
        // After the boxes the player is sent on to the rankings, so that page is noted for later.
        // The other two results leave the note empty.
        EXPECT_EQ(Modules::nextPageOpenBox, c.page == kBox ? "ShowAchievement" : "");
        BackToRun();
    }
}

// The request is made 0.5 s after the end of the run: it is not there at 0.3 s and has been made
// by 0.6 s. The value is cleared first, so one left from earlier cannot satisfy the last check.
TEST_F(SaveMe, GameOverAsksForTheLevelFailedAdvertAfterItsDelay) {
    StartRun();
    AdsManager* ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    ads->levelFailAdDelay = 0.5f;
    ads->reachedPage = ReachedPage::None;
    Modules::HandleGameOver();
    Run(0.3f);
    EXPECT_EQ(ads->reachedPage, ReachedPage::None);
    Run(0.3f);
    EXPECT_EQ(ads->reachedPage, ReachedPage::LevelFail);
}

}  // namespace
}  // namespace tl::test
