#pragma once
// The game scene's main page: the menu shown between runs and the in-run screen. It hands the
// scene's shared interface objects to the state block when it is created, resets the world to
// the menu, builds the runner, the chaser and the police car for each run, plays the short
// run-in when the player taps to play (statusGame menu -> start -> play), opens the menu's pages
// and dialogs, and handles the device's back key.

#include <string>
#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"

class EnemyController;

class PageMainGame : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "PageMainGame";
    static void describe(tl::TypeBuilder<PageMainGame>& type);

    // ---- editor values: page roots ---------------------------------------------------------
    ObjectRef containMainGame, containHeroConstruct, containAchievement, containShopItem,
        containHighScore, containOpenBox;

    // ---- editor values: menu and in-run layers ---------------------------------------------
    ObjectRef containUIMenu, containUIPlay, buttonPause;

    // ---- editor values: counters -----------------------------------------------------------
    ObjectRef textTotalSkis, textTotalKeys, textCoinPlay, textScorePlay, textXPointPlay,
        textHighScore, textSkis, textKey, parentSkis, parentKey, textNeedKeys, textTotalKeySave;

    // ---- editor values: in-run panels ------------------------------------------------------
    ObjectRef containMesItems, containButtonBuy, containEffectAddPoint, panelShowEatItemsLeft,
        panelShowEatItemsRight, panelShowBuyItems, panelEffectAddPoint, panelHighScoreNow,
        panelViewEnemy, panelGameGuide, panelMissions, panelChallenge, panelBonus, panelCrackGlass,
        panelFakeCity, panelBGEffectBonus, panelTextEffectBonus, panelTextEffectWinLose,
        parentResultOnline;

    // ---- editor values: worn power-up models -----------------------------------------------
    ObjectRef itemShoeLeft, itemShoeRight, itemMagnet, itemRocket, itemCable;

    // ---- editor values: dialogs ------------------------------------------------------------
    ObjectRef mesSaveMeBox, mesPauseGame, mesCountTime, mesNotEnoughKey, mesSetting, getSkisBox,
        getKeysBox, missionsBox, challengeBox, listLanguageBox, rateBox, shareFBBox, inviteFBBox,
        networkBox, roomBox, bonusFirstBox, findOpponentsBox, resultOnlineBox, socialMediabox;

    // ---- editor values: effects and actors -------------------------------------------------
    ObjectRef parSpeedFly, parReborn, parSkisCollider;
    ObjectRef enemyLeft, pointStartEnemyLeft, pointStartEnemyRight, policeCar, pointPoliceCar,
        parentCam;

    // ---- editor values: menu labels --------------------------------------------------------
    ObjectRef textTapToPlay, textButMission, textButChallenge, textButTopRun, textButHero,
        textButShop, textButOnline, textButApply, textButCancel, textButUpVideo, textFindOpponents,
        textTitleBonusFirst, textContentBonusFirst, textButtonBonusFirst, textNoteGetFree,
        textFreecoins, txtSing, txtLeaderboard, text1, text2, text3, text4, text_Free;

    // ---- state (touch gestures) ------------------------------------------------------------
    tl::Vec2 startPos{0, 0};
    tl::Vec2 oldTap{-1000, -1000};
    float minSwipeDistX = 50, minSwipeDistY = 50;
    float originSwipeDistX = 50, originSwipeDistY = 50;
    bool firstSwipe = false;
    std::string oldSwipe;

    // ---- state (menu counters, target panel, run-in) ---------------------------------------
    int oldValueSkis = 0, oldValueKeys = 0;
    int maxTime = 5;
    int Runtime = 0;
    bool mesAniStart = false;
    float timeAniStart = 1.0f;
    float runTimeAniStart = 0;
    ObjectRef createEnemyLeft;
    ObjectRef carPolice;
    tl::Vec3 pointHeroTarget{0, 0, 0};
    tl::Vec3 pointEnemyLeftTarget{0, 0, 0};

    // ---- reset and run flow (PageMainGame.cpp) ---------------------------------------------
    void ResetGame();
    void CheckTapNow();
    void ShowRateBox();
    void ClickPlayGame(bool playAudio);
    void StartMainGame();
    void ShowMissionsChallenge();
    void AudoHideChallenge();

    // ---- actors (PageMainGameActors.cpp) ---------------------------------------------------
    void CreateCharacters();
    void SetupCharacterStart();
    void SetupCharacterPlay();
    void HideCarPolice();

    // ---- booster buttons (PageMainGameBoosters.cpp) -----------------------------------------
    void CreateButtonItemBuys();
    // One button under containButtonBuy; `totalTime` is the number owned.
    void CallButtonItemBuy(float pointX, float pointY, const Picture& iconButton, int totalTime,
                           std::string_view codeItem);
    // After a reward of boosters: the buttons are made again with the new counts.
    void ReCreateButtonItemBuys();

    // ---- the target-score panel (PageMainGameTarget.cpp) -----------------------------------
    // Waits up to maxTime seconds for the friends' scores, then fills the panel.
    void CheckAvatarEnemy();
    void UpdateAvatarEnemy();
    void LoadImage(const std::string& url);

    // ---- menu counters and key texts (PageMainGameCounters.cpp) ----------------------------
    void EffectAddSkisKeys();
    void UpdateNewTotalSkis();
    void UpdateNewTotalKey();
    void UpdateKeys();
    void UpdateNeedKeys(int total);

    // ---- dialogs and menu buttons (PageMainGameMenu.cpp) -----------------------------------
    bool CheckNoMessageShow() const;
    void ButtonRateClick();
    void ButtonPauseGameClick();
    void ButtonRankingClick();
    void ButtonHeroClick();
    void ButtonShopClick();
    void ButtonOnlineClick();
    void ButtonSettingClick();
    void ButtonSkisMenuClick();
    void ButtonKeyMenuClick();
    void ButtonSocilaMediaClick();
    void ButtonMissionsClick();
    void ButtonChallengeClick();
    void ButtonShareFacebook();
    void ButtonInviteFacebook();
    void Showleadeboard();
    // Gameplay recording is not part of the game: these keep their bindings and do nothing.
    void ButtonRecord() {}
    void ButtonUploadVideo(std::string_view /*myButton*/) {}
    void ButtonStopRecord() {}

    // ---- touch gestures (PageMainGameGestures.cpp) -----------------------------------------
    void InputButtonDown(tl::Vec2 position);
    void InputButtonStay(tl::Vec2 position);
    void InputButtonUp();
    void ResetDoubleTap();
    // The swipe thresholds for a sensitivity of 0 to 100 (Modules::UpdateValueSensitivity).
    void ApplySensitivity(int sensitivity);

    // ---- menu texts (ChangeAllLanguage.cpp) ------------------------------------------------
    void ChangeAllLanguage();

  protected:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;

  private:
    void HandOverToModules() const;
    // This frame's touches, swipe keys and double taps as the gesture operations.
    void ReadGestures();
    void RunAniStart();
    void FinishAniStart();
    // The chaser component of this run's chaser; none without one.
    EnemyController* Chaser() const;
    // Hides containMainGame, shows `pageRoot` and starts the page on its "MainCamera" child.
    void OpenPage(const ObjectRef& pageRoot);
    void SetPageTrigger(std::string_view trigger) const;
};
