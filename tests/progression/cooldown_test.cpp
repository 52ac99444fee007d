// The free key and free hoverboard dialogs over a clock the test moves: the bar and prompt
// while waiting and when ready, the video asked for and paid, a clock set back, and the first
// launch's stamp.

#include <gtest/gtest.h>

#include "core/Modules.h"
#include "platform/scene/object.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/toasts.h"
#include "platform/ui/ui_system.h"
#include "progression/CooldownTimer.h"
#include "services/AdsManager.h"
#include "support/game_fixture.h"

namespace tl::test {
namespace {

const std::string kMenu = "containMainGame/CanvasMain/containUIMenu/";
const std::string kKeys = "CanvasDialogs/getKeysBox/";
const std::string kSkis = "CanvasDialogs/getSkisBox/";

// The free key and hoverboard offers each wait 15 seconds after their last use. A test sets the
// moment of that use, moves the clock and reads the dialog's bar, the share of the wait that has
// passed, and its prompt.
class Cooldown : public GameFixture {
  protected:
    // Boots the game a given time after the last use of both offers.
    void StartAfter(double seconds) {
        // Both stamps take the clock as it stands, so they come before AddSeconds; the other way
        // round the offers would have waited 0 seconds.
        Modules::SaveNewDateTime("GetKey");
        Modules::SaveNewDateTime("GetSkis");
        // A first launch stamps both offers itself, which would undo the wait prepared here.
        SettingsStore::current().setInt("SaveTotalUseGame", 4);  // not the first launch
        AddSeconds(seconds);
        Start();
    }
    float Bar(const std::string& dialog) const {
        return On<UiImage>(dialog + "Progress/Fill").fillAmount;
    }
    std::string Prompt(const std::string& dialog) const {
        return TextAt(dialog + "buttonView/textStatus");
    }
    std::string Toast() const { return std::string(world.system<UiSystem>()->toasts().current()); }
};

TEST_F(Cooldown, HalfWayTheBarIsHalfFullAndTheButtonOnlyClicks) {
    StartAfter(7.5);
    Click(kMenu + "parentKey");
    Frames(2);
    EXPECT_TRUE(At("CanvasDialogs/getKeysBox").activeSelf());
    EXPECT_EQ(TextAt(kKeys + "textTitle"), "GET KEYS");
    EXPECT_FLOAT_EQ(Bar(kKeys), 0.5f);
    EXPECT_EQ(Prompt(kKeys), "Please wait!");
    EXPECT_LT(On<Button>(kKeys + "buttonView").normalColor.r, 1.0f) << "greyed while waiting";
    // The seconds of the saved last use, read before the click: if the click restarted the wait,
    // this part of the stamp would change.
    const std::string stamp = std::to_string(SettingsStore::current().getInt("GetKeySecond", -1));
    Click(kKeys + "buttonView");
    Frames(2);
    EXPECT_EQ(videos->requests(), 0);
    EXPECT_EQ(std::to_string(SettingsStore::current().getInt("GetKeySecond", -1)), stamp);
}

TEST_F(Cooldown, AFullBarOffersTheVideoWhichRestartsTheWaitAndPaysOneKey) {
    // 14 of 15 seconds is about 0.93, just short of full; one more second completes the wait.
    StartAfter(14);
    Modules::totalKey = 2;
    Click(kMenu + "parentKey");
    Frames(2);
    EXPECT_LT(Bar(kKeys), 1.0f);
    AddSeconds(1);
    Run(1.0f);
    EXPECT_FLOAT_EQ(Bar(kKeys), 1.0f);
    EXPECT_EQ(Prompt(kKeys), "Watch video");
    EXPECT_TRUE(On<CooldownKey>("CanvasDialogs/getKeysBox").allowClick);
    EXPECT_EQ(On<Button>(kKeys + "buttonView").normalColor, (Color{1, 1, 1, 1}));

    videos->scriptNext(VideoOutcome::rewarded);
    Click(kKeys + "buttonView");
    EXPECT_EQ(videos->requests(), 1);
    EXPECT_EQ(Modules::itemBonusViewAds, "Key");
    EXPECT_EQ(AdsManager::Instance()->currentRewardType, RewardType::keys);
    Frames(2);
    EXPECT_EQ(Modules::totalKey, 3);
    EXPECT_EQ(Saved("SaveKey"), "3");
    EXPECT_EQ(Toast(), "Successfully added 1 Key.");
    Run(1.0f);
    // Not exactly 0, because time may pass while the frames run: a whole second would be 1/15,
    // about 0.067, still under the limit.
    EXPECT_LT(Bar(kKeys), 0.1f) << "the wait starts again at the press";
    EXPECT_EQ(Prompt(kKeys), "Please wait!");
}

TEST_F(Cooldown, TheHoverboardOfferPaysAHoverboardAndASkippedVideoPaysNothing) {
    StartAfter(30);
    Modules::totalSkis = 5;
    Click(kMenu + "parentSkis");
    Frames(2);
    EXPECT_EQ(TextAt(kSkis + "textTitle"), "GET HOVERBOARD");
    videos->scriptNext(VideoOutcome::skipped);
    Click(kSkis + "buttonView");
    Frames(2);
    EXPECT_EQ(Modules::totalSkis, 5);
    EXPECT_EQ(Modules::itemBonusViewAds, "Skis");

    // 15 more seconds fill the bar again even if the skipped video restarted the wait.
    AddSeconds(15);
    Run(1.0f);
    videos->scriptNext(VideoOutcome::rewarded);
    Click(kSkis + "buttonView");
    Frames(2);
    EXPECT_EQ(Modules::totalSkis, 6);
    EXPECT_EQ(Saved("SaveSkis"), "6");
    EXPECT_EQ(Toast(), "Successfully added 1 HOVER BOARD.");
}

TEST_F(Cooldown, AClockSetBackRestartsTheWaitAndClosesTheDialog) {
    StartAfter(20);
    Modules::totalKey = 4;
    Click(kMenu + "parentKey");
    Frames(2);
    // The last use now lies about 3580 seconds ahead of the clock, so the time waited comes out
    // negative.
    AddSeconds(-3600);
    const LocalDateTime earlier = now;
    Run(1.0f);
    // The stamp has moved back to the new time, so the wait runs from there and not from a moment
    // in the future.
    EXPECT_EQ(Modules::LoadOldDateTime("GetKey").hour, earlier.hour);
    EXPECT_EQ(Modules::totalKey, 4);
    Run(0.5f);
    EXPECT_FALSE(At("CanvasDialogs/getKeysBox").activeSelf());
    EXPECT_EQ(TextAt(kMenu + "TopBar/counterKeys/textTotalKeys"), "4");
}

TEST_F(Cooldown, TheSocialFollowDialogSharesTheFreeKeysMoment) {
    StartAfter(20);
    const std::string social = "CanvasDialogs/socialMediabox/";
    Click(kMenu + "buttonFreeCoins");
    Frames(2);
    ASSERT_TRUE(At("CanvasDialogs/socialMediabox").activeSelf());
    EXPECT_FLOAT_EQ(Bar(social), 1);
    videos->scriptNext(VideoOutcome::rewarded);
    const int keys = Modules::totalKey;
    Click(social + "buttonView");
    Frames(2);
    EXPECT_EQ(Modules::totalKey, keys + 1);
    Click(social + "buttonClose");
    Run(0.5f);
    EXPECT_FALSE(At("CanvasDialogs/socialMediabox").activeSelf());

    // The key dialog times from the same moment: its wait began at that press.
    AddSeconds(3);
    Click(kMenu + "parentKey");
    Frames(2);
    // 3 of 15 seconds is 0.2; had this dialog kept a stamp of its own, the 20 seconds before the
    // press would have filled the bar.
    EXPECT_NEAR(Bar(kKeys), 0.2f, 0.01f);
    EXPECT_EQ(Prompt(kKeys), "Please wait!");
}

TEST_F(Cooldown, TheFirstLaunchStartsBothBarsEmpty) {
    // Nothing is saved beforehand, so this is a first launch, which stamps both offers with the
    // present moment: 0 of 15 seconds, then 15 of 15.
    Start();
    Click(kMenu + "parentSkis");
    Frames(2);
    EXPECT_FLOAT_EQ(Bar(kSkis), 0);
    AddSeconds(15);
    Run(1.0f);
    EXPECT_FLOAT_EQ(Bar(kSkis), 1);
}

}  // namespace
}  // namespace tl::test
