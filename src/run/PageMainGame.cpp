// The page's creation, start, reset to the menu, the play tap and the per-frame work.

#include "run/PageMainGame.h"

#include <algorithm>
#include <charconv>

#include "core/Modules.h"
#include "platform/animation/state_animator.h"
#include "platform/audio/sound_player.h"
#include "platform/input/input_system.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "run/ButtonStatus.h"
#include "run/DialogOpening.h"
#include "run/MenuActors.h"
#include "run/MenuLabel.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "services/AdsManager.h"
#include "track/ChangeHeightFog.h"
#include "track/TerrainController.h"

namespace {

// The target-score panel is filled this long after the run-in.
constexpr float kCheckAvatarAfter = 1.0f;

// Run-in speed of the runner and the chaser towards their places, units per second.
constexpr float kRunInSpeed = 7.5f;
// From this launch on the rating dialog may be offered.
constexpr int kRateFromLaunch = 3;

// Scene references may be empty; such an object is skipped, which lets the methods below show and
// hide without checks of their own.
void Show(const ObjectRef& object, bool shown) {
    if (object)
        object->setActive(shown);
}

}  // namespace

void PageMainGame::describe(tl::TypeBuilder<PageMainGame>& type) {
    // The string, not the member, is the name a field is registered under, so a member can be
    // renamed here as long as its string stays.
    type.field("containMainGame", &PageMainGame::containMainGame)
        .field("containHeroConstruct", &PageMainGame::containHeroConstruct)
        .field("containAchievement", &PageMainGame::containAchievement)
        .field("containShopItem", &PageMainGame::containShopItem)
        .field("containHighScore", &PageMainGame::containHighScore)
        .field("containOpenBox", &PageMainGame::containOpenBox)
        .field("containUIMenu", &PageMainGame::containUIMenu)
        .field("containUIPlay", &PageMainGame::containUIPlay)
        .field("buttonPause", &PageMainGame::buttonPause)
        .field("textTotalSkis", &PageMainGame::textTotalSkis)
        .field("textTotalKeys", &PageMainGame::textTotalKeys)
        .field("textCoinPlay", &PageMainGame::textCoinPlay)
        .field("textScorePlay", &PageMainGame::textScorePlay)
        .field("textXPointPlay", &PageMainGame::textXPointPlay)
        .field("textHighScore", &PageMainGame::textHighScore)
        .field("textSkis", &PageMainGame::textSkis)
        .field("textKey", &PageMainGame::textKey)
        .field("parentSkis", &PageMainGame::parentSkis)
        .field("parentKey", &PageMainGame::parentKey)
        .field("textNeedKeys", &PageMainGame::textNeedKeys)
        .field("textTotalKeySave", &PageMainGame::textTotalKeySave)
        .field("containMesItems", &PageMainGame::containMesItems)
        .field("containButtonBuy", &PageMainGame::containButtonBuy)
        .field("containEffectAddPoint", &PageMainGame::containEffectAddPoint)
        .field("panelShowEatItemsLeft", &PageMainGame::panelShowEatItemsLeft)
        .field("panelShowEatItemsRight", &PageMainGame::panelShowEatItemsRight)
        .field("panelShowBuyItems", &PageMainGame::panelShowBuyItems)
        .field("panelEffectAddPoint", &PageMainGame::panelEffectAddPoint)
        .field("panelHighScoreNow", &PageMainGame::panelHighScoreNow)
        .field("panelViewEnemy", &PageMainGame::panelViewEnemy)
        .field("panelGameGuide", &PageMainGame::panelGameGuide)
        .field("panelMissions", &PageMainGame::panelMissions)
        .field("panelChallenge", &PageMainGame::panelChallenge)
        .field("panelBonus", &PageMainGame::panelBonus)
        .field("panelCrackGlass", &PageMainGame::panelCrackGlass)
        .field("panelFakeCity", &PageMainGame::panelFakeCity)
        .field("panelBGEffectBonus", &PageMainGame::panelBGEffectBonus)
        .field("panelTextEffectBonus", &PageMainGame::panelTextEffectBonus)
        .field("panelTextEffectWinLose", &PageMainGame::panelTextEffectWinLose)
        .field("parentResultOnline", &PageMainGame::parentResultOnline)
        .field("itemShoeLeft", &PageMainGame::itemShoeLeft)
        .field("itemShoeRight", &PageMainGame::itemShoeRight)
        .field("itemMagnet", &PageMainGame::itemMagnet)
        .field("itemRocket", &PageMainGame::itemRocket)
        .field("itemCable", &PageMainGame::itemCable)
        .field("mesSaveMeBox", &PageMainGame::mesSaveMeBox)
        .field("mesPauseGame", &PageMainGame::mesPauseGame)
        .field("mesCountTime", &PageMainGame::mesCountTime)
        .field("mesNotEnoughKey", &PageMainGame::mesNotEnoughKey)
        .field("mesSetting", &PageMainGame::mesSetting)
        .field("getSkisBox", &PageMainGame::getSkisBox)
        .field("getKeysBox", &PageMainGame::getKeysBox)
        .field("missionsBox", &PageMainGame::missionsBox)
        .field("challengeBox", &PageMainGame::challengeBox)
        .field("listLanguageBox", &PageMainGame::listLanguageBox)
        .field("rateBox", &PageMainGame::rateBox)
        .field("shareFBBox", &PageMainGame::shareFBBox)
        .field("inviteFBBox", &PageMainGame::inviteFBBox)
        .field("networkBox", &PageMainGame::networkBox)
        .field("roomBox", &PageMainGame::roomBox)
        .field("bonusFirstBox", &PageMainGame::bonusFirstBox)
        .field("findOpponentsBox", &PageMainGame::findOpponentsBox)
        .field("resultOnlineBox", &PageMainGame::resultOnlineBox)
        .field("socialMediabox", &PageMainGame::socialMediabox)
        .field("parSpeedFly", &PageMainGame::parSpeedFly)
        .field("parReborn", &PageMainGame::parReborn)
        .field("parSkisCollider", &PageMainGame::parSkisCollider)
        .field("enemyLeft", &PageMainGame::enemyLeft)
        .field("pointStartEnemyLeft", &PageMainGame::pointStartEnemyLeft)
        .field("pointStartEnemyRight", &PageMainGame::pointStartEnemyRight)
        .field("policeCar", &PageMainGame::policeCar)
        .field("pointPoliceCar", &PageMainGame::pointPoliceCar)
        .field("parentCam", &PageMainGame::parentCam)
        .field("textTapToPlay", &PageMainGame::textTapToPlay)
        .field("textButMission", &PageMainGame::textButMission)
        .field("textButChallenge", &PageMainGame::textButChallenge)
        .field("textButTopRun", &PageMainGame::textButTopRun)
        .field("textButHero", &PageMainGame::textButHero)
        .field("textButShop", &PageMainGame::textButShop)
        .field("textButOnline", &PageMainGame::textButOnline)
        .field("textButApply", &PageMainGame::textButApply)
        .field("textButCancel", &PageMainGame::textButCancel)
        .field("textButUpVideo", &PageMainGame::textButUpVideo)
        .field("textFindOpponents", &PageMainGame::textFindOpponents)
        .field("textTitleBonusFirst", &PageMainGame::textTitleBonusFirst)
        .field("textContentBonusFirst", &PageMainGame::textContentBonusFirst)
        .field("textButtonBonusFirst", &PageMainGame::textButtonBonusFirst)
        .field("textNoteGetFree", &PageMainGame::textNoteGetFree)
        .field("textFreecoins", &PageMainGame::textFreecoins)
        .field("txtSing", &PageMainGame::txtSing)
        .field("txtLeaderboard", &PageMainGame::txtLeaderboard)
        .field("text1", &PageMainGame::text1)
        .field("text2", &PageMainGame::text2)
        .field("text3", &PageMainGame::text3)
        .field("text4", &PageMainGame::text4)
        .field("text_Free", &PageMainGame::text_Free)
        .field("minSwipeDistX", &PageMainGame::minSwipeDistX)
        .field("minSwipeDistY", &PageMainGame::minSwipeDistY)
        .field("maxTime", &PageMainGame::maxTime);

    // Operations are reached by name: the delayed and repeated calls below pass strings such as
    // "ShowRateBox", "CheckAvatarEnemy" and "AudoHideChallenge". A name here has to change
    // together with those strings, odd spelling included.
    type.operation("ResetGame", &PageMainGame::ResetGame)
        .operation("CheckTapNow", &PageMainGame::CheckTapNow)
        .operation("ShowRateBox", &PageMainGame::ShowRateBox)
        .operation("ClickPlayGame",
                   [](PageMainGame& page, std::string_view argument) {
                       // Only the exact text "false" silences the tap sound; an empty or different
                       // argument plays it.
                       page.ClickPlayGame(argument != "false");
                   })
        .operation("StartMainGame", &PageMainGame::StartMainGame)
        .operation("ShowMissionsChallenge", &PageMainGame::ShowMissionsChallenge)
        .operation("AudoHideChallenge", &PageMainGame::AudoHideChallenge)
        .operation("CreateCharacters", &PageMainGame::CreateCharacters)
        .operation("SetupCharacterStart", &PageMainGame::SetupCharacterStart)
        .operation("SetupCharacterPlay", &PageMainGame::SetupCharacterPlay)
        .operation("ReCreateButtonItemBuys", &PageMainGame::ReCreateButtonItemBuys)
        .operation("CheckAvatarEnemy", &PageMainGame::CheckAvatarEnemy)
        .operation("HideCarPolice", &PageMainGame::HideCarPolice)
        .operation("EffectAddSkisKeys", &PageMainGame::EffectAddSkisKeys)
        .operation("UpdateNewTotalSkis", &PageMainGame::UpdateNewTotalSkis)
        .operation("UpdateNewTotalKey", &PageMainGame::UpdateNewTotalKey)
        .operation("UpdateKeys", &PageMainGame::UpdateKeys)
        .operation("UpdateNeedKeys",
                   [](PageMainGame& page, std::string_view argument) {
                       // Text that does not start with a number, or holds one too large for int,
                       // leaves the total at 0. Trailing characters are ignored: "12x" gives 12.
                       int total = 0;
                       std::from_chars(argument.data(), argument.data() + argument.size(), total);
                       page.UpdateNeedKeys(total);
                   })
        .operation("ButtonRateClick", &PageMainGame::ButtonRateClick)
        .operation("ButtonPauseGameClick", &PageMainGame::ButtonPauseGameClick)
        .operation("ButtonRankingClick", &PageMainGame::ButtonRankingClick)
        .operation("ButtonHeroClick", &PageMainGame::ButtonHeroClick)
        .operation("ButtonShopClick", &PageMainGame::ButtonShopClick)
        .operation("ButtonOnlineClick", &PageMainGame::ButtonOnlineClick)
        .operation("ButtonSettingClick", &PageMainGame::ButtonSettingClick)
        .operation("ButtonSkisMenuClick", &PageMainGame::ButtonSkisMenuClick)
        .operation("ButtonKeyMenuClick", &PageMainGame::ButtonKeyMenuClick)
        .operation("ButtonSocilaMediaClick", &PageMainGame::ButtonSocilaMediaClick)
        .operation("ButtonMissionsClick", &PageMainGame::ButtonMissionsClick)
        .operation("ButtonChallengeClick", &PageMainGame::ButtonChallengeClick)
        .operation("ButtonShareFacebook", &PageMainGame::ButtonShareFacebook)
        .operation("ButtonInviteFacebook", &PageMainGame::ButtonInviteFacebook)
        .operation("Showleadeboard", &PageMainGame::Showleadeboard)
        .operation("ButtonRecord", &PageMainGame::ButtonRecord)
        .operation("ButtonUploadVideo", &PageMainGame::ButtonUploadVideo)
        .operation("ButtonStopRecord", &PageMainGame::ButtonStopRecord)
        .operation("ChangeAllLanguage", &PageMainGame::ChangeAllLanguage)
        .operation("InputButtonUp", &PageMainGame::InputButtonUp)
        .operation("ResetDoubleTap", &PageMainGame::ResetDoubleTap);
}

// ---- creation and start -----------------------------------------------------------------------

void PageMainGame::onCreate() {
    // Kept so the sensitivity setting can be re-applied to the scene's thresholds at any time.
    originSwipeDistX = minSwipeDistX;
    originSwipeDistY = minSwipeDistY;
    // Comes before the first call into Modules, so that its code finds the page's objects in
    // place.
    HandOverToModules();
    // Runs after the original distances are kept; the other way round, thresholds already adjusted
    // for sensitivity would be taken for the originals.
    Modules::UpdateValueSensitivity();
    ChangeAllLanguage();
}

// Copies the page's scene references into Modules, through which code without a pointer to the
// page reaches them, as the save-me dialogs do with containMainGame and mesNotEnoughKey. A
// reference changed on the page later does not reach Modules until this runs again.
void PageMainGame::HandOverToModules() const {
    Modules::containMainGame = containMainGame;
    Modules::containHeroConstruct = containHeroConstruct;
    Modules::containAchievement = containAchievement;
    Modules::containShopItem = containShopItem;
    Modules::containHighScore = containHighScore;
    Modules::containOpenBox = containOpenBox;
    Modules::textCoinPlay = textCoinPlay;
    Modules::textScorePlay = textScorePlay;
    Modules::textXPointPlay = textXPointPlay;
    Modules::textHighScore = textHighScore;
    Modules::containMesItems = containMesItems;
    Modules::containButtonBuy = containButtonBuy;
    Modules::containEffectAddPoint = containEffectAddPoint;
    Modules::panelShowEatItemsLeft = panelShowEatItemsLeft;
    Modules::panelShowEatItemsRight = panelShowEatItemsRight;
    Modules::panelEffectAddPoint = panelEffectAddPoint;
    Modules::panelHighScoreNow = panelHighScoreNow;
    Modules::panelViewEnemy = panelViewEnemy;
    Modules::panelGameGuide = panelGameGuide;
    Modules::panelMissions = panelMissions;
    Modules::panelChallenge = panelChallenge;
    Modules::panelBonus = panelBonus;
    Modules::panelCrackGlass = panelCrackGlass;
    Modules::panelBGEffectBonus = panelBGEffectBonus;
    Modules::panelTextEffectBonus = panelTextEffectBonus;
    Modules::panelTextEffectWinLose = panelTextEffectWinLose;
    Modules::panelFakeCity = panelFakeCity;
    Modules::itemShoeLeft = itemShoeLeft;
    Modules::itemShoeRight = itemShoeRight;
    Modules::itemMagnet = itemMagnet;
    Modules::itemRocket = itemRocket;
    Modules::itemCable = itemCable;
    Modules::mesSaveMeBox = mesSaveMeBox;
    Modules::mesNotEnoughKey = mesNotEnoughKey;
    Modules::bonusFirstBox = bonusFirstBox;
    Modules::resultOnlineBox = resultOnlineBox;
    Modules::parentResultOnline = parentResultOnline;
    Modules::parReborn = parReborn;
    Modules::parSkisCollider = parSkisCollider;
    Modules::parSpeedFly = parSpeedFly;
}

void PageMainGame::onStart() {
    // Registered here and not in ResetGame, which runs again on the way back to the menu and would
    // add another repeating call each time.
    invokeRepeating("EffectAddSkisKeys", 2, 2);
    ResetGame();
}

// ---- reset to the menu ------------------------------------------------------------------------

void PageMainGame::ResetGame() {
    // The order of the reset matters: effects and page animation first, then the containers and
    // the music, then the values in Modules, then the track, camera and fog, and at last the
    // characters and the tap check. It runs from onStart and again when the pause dialog goes
    // home, so it must cope with a fresh page as well as one left in the middle of a run.
    if (parSpeedFly)
        parSpeedFly->callOperation("Stop");
    Show(rateBox, false);
    Show(containUIMenu, true);
    Show(containUIPlay, false);
    MenuLabel::SetText(textCoinPlay, "0");

    SetPageTrigger("TriReset");
    // The reset trigger needs a running animator to act on the page, so it is enabled here
    // whatever state the run left it in.
    if (auto* animator = gameObject().getComponent<tl::StateAnimator>())
        animator->setEnabled(true);

    Show(containMainGame, true);
    // Hiding the five other pages as well makes the reset a way back to the menu from whichever of
    // them was showing.
    for (const ObjectRef* page : {&containHeroConstruct, &containAchievement, &containShopItem,
                                  &containHighScore, &containOpenBox}) {
        Show(*page, false);
    }

    // The music (audioBackgrond is the player the loader set up with the tune) plays on this
    // page's object, under containMainGame: a page that hid the container stopped it, so it
    // starts once the container is shown again.
    if (Modules::audioBackgrond)
        Modules::PlayAudioClipLoop(Modules::audioBackgrond->clip(), &gameObject());

    // Both controllers are called by component name with a text argument, so nothing here depends
    // on their types.
    DialogOpening::CallOnComponent(&gameObject(), "MissionsController", "StartShowMessage",
                                   "false");
    DialogOpening::CallOnComponent(&gameObject(), "ChallengeController", "StartShowMessage",
                                   "false");

    MenuLabel::SetText(textTotalSkis, std::to_string(Modules::totalSkis));
    MenuLabel::SetText(textTotalKeys, std::to_string(Modules::totalKey));

    Modules::ResetGame();
    // Read after Modules::ResetGame, since the reset may change the multiplier; read earlier, the
    // label could show the last run's value. A multiplier of 3 shows as "x3".
    MenuLabel::SetText(textXPointPlay, "x" + std::to_string(Modules::xPointPlayer));

    if (TerrainController* terrain = DialogOpening::FindComponent<TerrainController>(&gameObject()))
        terrain->ResetTerrain();
    if (auto* camera = gameObject().getComponent<CameraController>())
        camera->CallStart();
    if (ChangeHeightFog* fog = DialogOpening::FindComponent<ChangeHeightFog>(&gameObject())) {
        // The fog's values are reset before it is switched off, so that it does not carry on from
        // the last run when it is next enabled.
        fog->ResetValue();
        fog->setEnabled(false);
    }

    CreateCharacters();
    // Comes last because it may start the next run straight away, and that run needs the track,
    // camera and characters set up above.
    CheckTapNow();
}

// ---- tap check and rating offer ---------------------------------------------------------------

void PageMainGame::CheckTapNow() {
    // The flag is used up here, so one request starts one run and the next reset stops at the
    // menu. No tap was made, so the tap sound is left out, though the start sound still plays.
    if (Modules::autoTapPlay) {
        Modules::autoTapPlay = false;
        ClickPlayGame(false);
        return;
    }
    // At a count of 2 no offer is made; at 3 it is scheduled for a second later, provided
    // clickRate is still 0. ShowRateBox checks the situation again then, as the player may have
    // left the menu in the meantime.
    if (Modules::totalUseGame >= kRateFromLaunch && Modules::clickRate == 0)
        invoke("ShowRateBox", 1);
}

void PageMainGame::ShowRateBox() {
    // Both containers are tested in the hierarchy and not by their own flag alone, since a hidden
    // parent hides them too.
    const bool onMenu = Modules::statusGame == StatusGame::menu && containMainGame &&
                        containMainGame->activeInHierarchy() && containUIMenu &&
                        containUIMenu->activeInHierarchy();
    // An offer that fails this check is dropped, not postponed; a later CheckTapNow may schedule
    // it again.
    if (onMenu && CheckNoMessageShow())
        DialogOpening::OpenDialog(rateBox, "StartShowMessage");
}

// ---- the play tap and the run-in --------------------------------------------------------------

void PageMainGame::ClickPlayGame(bool playAudio) {
    // Only plays the sounds, sets the page's trigger and clears the menu away. statusGame is not
    // touched here but in StartMainGame, a separate operation, so between the two it keeps its old
    // value.
    if (playAudio)
        Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
    Modules::PlayAudioClipFree(Modules::audioPoStart, false);
    SetPageTrigger("TriPlay");
    Show(rateBox, false);
    Show(containUIMenu, false);
}

// The start state lasts for the run-in; FinishAniStart moves on to play, and until then the back
// key does not open the pause dialog.
void PageMainGame::StartMainGame() {
    Modules::statusGame = StatusGame::start;
    SetupCharacterStart();
}

void PageMainGame::onFrame() {
    tl::World& world = this->world();
    // The exact comparison works because the pause dialog assigns 0 outright instead of winding
    // the clock down.
    if (world.time().timeScale == 0) {
        // A stopped clock (a paused run) stops the page's work; the touch counts as released.
        InputButtonUp();
        // Returning before the back key is read leaves that key to the pause dialog, which polls
        // it in its own onFrame.
        return;
    }
    ReadGestures();

    if (const auto* input = world.system<tl::InputSystem>(); input && input->backPressed()) {
        // While a dialog is showing, the page ignores the back key. The return also skips the
        // run-in, but only for the frame of the press.
        if (!CheckNoMessageShow())
            return;
        // In the menu and during the run-in the press has no effect here, and the frame's work
        // goes on.
        if (Modules::statusGame == StatusGame::play)
            ButtonPauseGameClick();
    }
    if (mesAniStart)
        RunAniStart();
}

void PageMainGame::RunAniStart() {
    // The run-in ends by time, not by arrival: once runTimeAniStart reaches timeAniStart it is
    // over, even if an actor is still short of its target. The finishing frame takes no further
    // step.
    if (runTimeAniStart >= timeAniStart) {
        FinishAniStart();
        return;
    }
    // At 7.5 units per second, a frame of 0.02 s allows a step of 0.15 units. moveTowards stops at
    // the target instead of passing it, so a long frame does no harm.
    const float step = kRunInSpeed * world().time().deltaTime;
    // Either actor may be missing; the time still runs, so the run begins without it.
    if (Modules::mainCharacter) {
        tl::Transform& runner = Modules::mainCharacter->transform();
        runner.setPosition(tl::moveTowards(runner.position(), pointHeroTarget, step));
    }
    if (createEnemyLeft) {
        tl::Transform& chaser = createEnemyLeft->transform();
        chaser.setPosition(tl::moveTowards(chaser.position(), pointEnemyLeftTarget, step));
    }
    // Added after the move, so the frame that crosses the limit still moves the actors and the
    // finish comes one frame later.
    runTimeAniStart += world().time().deltaTime;
}

void PageMainGame::FinishAniStart() {
    mesAniStart = false;
    // The runner is put exactly on its target, as the time may run out a little before it gets
    // there. The chaser is left where its last step put it.
    if (Modules::mainCharacter)
        Modules::mainCharacter->transform().setPosition(pointHeroTarget);
    Modules::statusGame = StatusGame::play;

    Show(containUIPlay, true);
    if (buttonPause) {
        if (auto* status = buttonPause->getComponent<ButtonStatus>()) {
            // Set both ways each time, since the button may still hold the state of an earlier run
            // of the other kind.
            if (Modules::startViewOnline)
                status->Disable();
            else
                status->Enable();
        }
    }

    CreateButtonItemBuys();
    invoke("CheckAvatarEnemy", kCheckAvatarAfter);
    SetupCharacterPlay();
    // Without an advert coordinator nothing is reported, and the run starts all the same.
    if (AdsManager* ads = AdsManager::Instance())
        ads->SetStatus(ReachedPage::InGame, 0);

    // Both panels are put away first; ShowMissionsChallenge brings back only those that have data,
    // and during the guide they stay hidden.
    Show(panelMissions, false);
    Show(panelChallenge, false);

    // There are three outcomes. With the guide wanted and the run offline, its panel opens. With
    // the guide wanted but the run online, it is switched off in memory, and neither the guide nor
    // the mission and challenge panels are shown. With the guide not wanted, those two panels get
    // their turn.
    if (Modules::gameGuide == "YES") {
        if (Modules::startViewOnline) {
            Modules::gameGuide = "NO";  // for this race only: not saved
        } else {
            Modules::SetAllowHoverbike(false);
            Show(panelGameGuide, true);
            HeroController::ShowFirstGuideStep();
            Modules::distanceEnemy = 2;
        }
    } else {
        ShowMissionsChallenge();
    }
}

// ---- mission and challenge panels -------------------------------------------------------------

void PageMainGame::ShowMissionsChallenge() {
    if (!Modules::dataMissionsUse.empty()) {
        Show(panelMissions, true);
        Modules::UpdateValueMissions();
    }
    if (!Modules::dataChallengeUse.empty()) {
        Show(panelChallenge, true);
        Modules::UpdateValueChallenge();
        // Only the challenge panel goes away by itself, two seconds after it is shown; the
        // missions panel stays until other code hides it.
        invoke("AudoHideChallenge", 2);
    }
}

void PageMainGame::AudoHideChallenge() {
    Show(panelChallenge, false);
}

// Without an animator on the page's object the trigger is dropped silently, and callers carry on
// with the rest of their work.
void PageMainGame::SetPageTrigger(std::string_view trigger) const {
    if (auto* animator = gameObject().getComponent<tl::StateAnimator>())
        animator->setTrigger(trigger);
}
