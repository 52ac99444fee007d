#pragma once
// The game state block: one process-wide set of values that every part of the game reads and
// writes by name. It holds the saved progress, the settings, the state of the run in progress,
// tuning constants, the working state of missions and challenges, the online and social state,
// and the references the scene hands over (objects, pictures, sounds).
//
// Every field is a static member (Modules::totalCoin); the fields of one group also live
// together in a plain struct (Modules::progress, Modules::run, ...) so a group can be copied
// or put back to its initial values at once.
//
// The operations load the saved progress at start-up, save each value when it changes, reset
// the block for a new run, and offer a few shared computations. Which fields are saved, under
// which keys, in which form and with which default is one table, SavedKeys.h; each group
// describes its fields (ModulesGroups.h) for the state dump.

#include <string>
#include <string_view>
#include <vector>

#include "core/ModulesGroups.h"
#include "core/ModulesTypes.h"
#include "platform/device/device.h"

namespace tl {
struct ShareResult;
}  // namespace tl

struct Modules {
    // ---- saved totals and selections ----------------------------------------------
    using SavedProgress = ModulesGroups::SavedProgress;
    static inline SavedProgress progress;
    static inline int& versionCode = progress.versionCode;
    static inline int& totalKey = progress.totalKey;
    static inline int& totalCoin = progress.totalCoin;
    static inline float& totalScore = progress.totalScore;
    static inline float& totalScoreNow = progress.totalScoreNow;
    static inline int& totalSkis = progress.totalSkis;
    static inline int& totalScoreBooster = progress.totalScoreBooster;
    static inline int& totalHeadStart = progress.totalHeadStart;
    static inline int& totalMysteryBox = progress.totalMysteryBox;
    static inline std::string& codeHeroUse = progress.codeHeroUse;
    static inline std::string& codeSkisUse = progress.codeSkisUse;
    static inline std::vector<std::string>& listHeroUnlock = progress.listHeroUnlock;
    static inline std::vector<std::string>& listSkisUnlock = progress.listSkisUnlock;
    static inline int& levelUpgradePower = progress.levelUpgradePower;
    static inline int& levelUpgradeMagnet = progress.levelUpgradeMagnet;
    static inline int& levelUpgradeRocket = progress.levelUpgradeRocket;
    static inline int& levelUpgradeXPoint = progress.levelUpgradeXPoint;
    static inline int& levelUpgradeCable = progress.levelUpgradeCable;
    static inline int& levelUpgradeSkis = progress.levelUpgradeSkis;
    static inline std::string& gameGuide = progress.gameGuide;
    static inline std::string& bonusFacebook = progress.bonusFacebook;
    static inline int& clickRate = progress.clickRate;
    static inline int& bonusFirst = progress.bonusFirst;
    static inline int& bonusWin = progress.bonusWin;
    static inline int& totalWin = progress.totalWin;
    static inline int& totalUseGame = progress.totalUseGame;

    // ---- settings -----------------------------------------------------------------
    using Settings = ModulesGroups::Settings;
    static inline Settings settings;
    static inline int& indexLanguage = settings.indexLanguage;
    static inline int& autoCheckLang = settings.autoCheckLang;
    static inline int& volumeBackground = settings.volumeBackground;
    static inline int& volumeAction = settings.volumeAction;
    static inline int& reducedEffect = settings.reducedEffect;
    static inline int& skyEffect = settings.skyEffect;
    static inline int& valueSensitivity = settings.valueSensitivity;
    static inline int& countryEnemy = settings.countryEnemy;
    static inline int& curvedWorld = settings.curvedWorld;

    // ---- run state, reset for every run -------------------------------------------
    using RunState = ModulesGroups::RunState;
    static inline RunState run;
    static inline StatusGame& statusGame = run.statusGame;
    static inline float& speedGame = run.speedGame;
    static inline int& coinPlayer = run.coinPlayer;
    static inline float& scorePlayer = run.scorePlayer;
    static inline int& xPointPlayer = run.xPointPlayer;
    static inline int& numberXpoint = run.numberXpoint;
    static inline int& timeSaveMe = run.timeSaveMe;
    static inline bool& useSkis = run.useSkis;
    static inline bool& usePower = run.usePower;
    static inline bool& useMagnet = run.useMagnet;
    static inline bool& useRocket = run.useRocket;
    static inline bool& useJumper = run.useJumper;
    static inline bool& useXPoint = run.useXPoint;
    static inline bool& useCable = run.useCable;
    static inline bool& useBonus = run.useBonus;
    static inline bool& allowUseHoverbike = run.allowUseHoverbike;
    static inline int& distanceEnemy = run.distanceEnemy;
    static inline float& speedAddMoreUse = run.speedAddMoreUse;
    static inline bool& startBonusRoad = run.startBonusRoad;
    static inline bool& showScorePlay = run.showScorePlay;
    static inline bool& autoTapPlay = run.autoTapPlay;
    static inline std::string& nextPageOpenBox = run.nextPageOpenBox;
    static inline bool& runAffterDownBonus = run.runAffterDownBonus;
    static inline bool& runGameOverEffect = run.runGameOverEffect;
    static inline bool& getPointFirst = run.getPointFirst;
    static inline int& stepGuide = run.stepGuide;
    static inline bool& startViewOnline = run.startViewOnline;
    static inline float& pitchCoin = run.pitchCoin;
    static inline double& oldTime = run.oldTime;
    static inline double& oldTimePlayCoin = run.oldTimePlayCoin;

    // ---- power-up durations and upgrades ------------------------------------------
    using PowerUpTuning = ModulesGroups::PowerUpTuning;
    static inline PowerUpTuning powerUps;
    static inline Pair& timeUseSkis = powerUps.timeUseSkis;
    static inline Pair& timeUsePower = powerUps.timeUsePower;
    static inline Pair& timeUseMagnet = powerUps.timeUseMagnet;
    static inline Pair& timeUseRocket = powerUps.timeUseRocket;
    static inline Pair& timeUseXPoint = powerUps.timeUseXPoint;
    static inline Pair& timeUseCable = powerUps.timeUseCable;
    static inline float& timeAddPerLevel = powerUps.timeAddPerLevel;
    static inline int& maxLevelItem = powerUps.maxLevelItem;
    static inline int& maxHoverboard = powerUps.maxHoverboard;
    static inline int& maxHeadstart = powerUps.maxHeadstart;
    static inline int& maxScorebooster = powerUps.maxScorebooster;

    // ---- runner, chaser and track constants ---------------------------------------
    using TrackTuning = ModulesGroups::TrackTuning;
    static inline TrackTuning track;
    static inline float& maxSpeedGame = track.maxSpeedGame;
    static inline float& moreSpeedAni = track.moreSpeedAni;
    static inline float& maxSpeedAni = track.maxSpeedAni;
    static inline int& timeFarEnemy = track.timeFarEnemy;
    static inline float& speedAddUseRocket = track.speedAddUseRocket;
    static inline float& speedSlowCollider = track.speedSlowCollider;
    static inline float& rangeReborn = track.rangeReborn;
    static inline float& rangeRunObj = track.rangeRunObj;
    static inline float& rangeShowCoin = track.rangeShowCoin;
    static inline float& rangeTakeOff = track.rangeTakeOff;
    static inline float& rangeHireBack = track.rangeHireBack;
    static inline float& timeShowChest = track.timeShowChest;
    static inline Pair& KTCScenes = track.KTCScenes;
    static inline int& oldTypeMessage = track.oldTypeMessage;
    static inline int& indexTypeTerrain = track.indexTypeTerrain;
    static inline int& indexRunTerrain = track.indexRunTerrain;
    static inline float& pointRunTerrain = track.pointRunTerrain;
    static inline float& pointHeroTerrain = track.pointHeroTerrain;
    static inline std::string& listCodeTerrain = track.listCodeTerrain;

    // ---- missions and challenges --------------------------------------------------
    using GoalState = ModulesGroups::GoalState;
    static inline GoalState goals;
    static inline std::vector<ListMissionsClass>& listMissions = goals.listMissions;
    static inline std::vector<ListChallengeClass>& listChallenge = goals.listChallenge;
    static inline bool& newMissions = goals.newMissions;
    static inline bool& newChallenge = goals.newChallenge;
    static inline std::string& dataMissionsUse = goals.dataMissionsUse;
    static inline std::string& dataChallengeUse = goals.dataChallengeUse;
    static inline std::string& dataMissionsNew = goals.dataMissionsNew;
    static inline std::string& dataChallengeNew = goals.dataChallengeNew;
    static inline std::string& dataMissionsOld = goals.dataMissionsOld;
    static inline std::string& dataChallengeOld = goals.dataChallengeOld;
    static inline int& indexItemMissions = goals.indexItemMissions;
    static inline int& totalItemMissions = goals.totalItemMissions;
    static inline int& runItemMissions = goals.runItemMissions;
    static inline int& indexBonusMissions = goals.indexBonusMissions;
    static inline int& totalBonusMissions = goals.totalBonusMissions;
    static inline std::vector<std::string>& listTextRequire = goals.listTextRequire;
    static inline std::vector<std::string>& listTextColect = goals.listTextColect;
    static inline int& indexBonusChallenge = goals.indexBonusChallenge;
    static inline int& totalBonusChallenge = goals.totalBonusChallenge;
    static inline bool& autoGetMissions = goals.autoGetMissions;
    static inline bool& autoGetChallenge = goals.autoGetChallenge;

    // ---- online, social and rewards -----------------------------------------------
    using OnlineState = ModulesGroups::OnlineState;
    static inline OnlineState online;
    static inline std::string& fbID = online.fbID;
    static inline std::string& fbName = online.fbName;
    static inline std::string& fbLinkAvatar = online.fbLinkAvatar;
    static inline Picture& fbMyAvatar = online.fbMyAvatar;
    static inline Picture& fbEnemyAvatar = online.fbEnemyAvatar;
    static inline std::vector<std::string>& fbAvatarEnemy = online.fbAvatarEnemy;
    static inline std::vector<std::string>& fbNameEnemy = online.fbNameEnemy;
    static inline std::vector<float>& fbHighScore = online.fbHighScore;
    static inline int& coinBonusInvite = online.coinBonusInvite;
    static inline int& coinMaxInvite = online.coinMaxInvite;
    static inline std::string& linkPost = online.linkPost;
    static inline std::string& linkGet = online.linkGet;
    static inline std::string& linkGetCountry = online.linkGetCountry;
    static inline std::string& linkGetDataMultiplayer = online.linkGetDataMultiplayer;
    static inline std::string& linkGetMissions = online.linkGetMissions;
    static inline std::string& linkGetChallenge = online.linkGetChallenge;
    static inline float& requestTime = online.requestTime;
    static inline float& maxTime = online.maxTime;
    static inline std::string& itemBonusViewAds = online.itemBonusViewAds;
    static inline Pair& numberSkisBonus = online.numberSkisBonus;
    static inline Pair& numberKeyBonus = online.numberKeyBonus;
    static inline std::string& codeSkisReward = online.codeSkisReward;
    static inline std::string& codeHeroReward = online.codeHeroReward;
    static inline std::string& namePlayOnline = online.namePlayOnline;
    static inline std::string& nameRoomOnline = online.nameRoomOnline;
    static inline std::vector<std::string>& listNamePlayer = online.listNamePlayer;
    static inline int& winNow = online.winNow;
    static inline int& loseNow = online.loseNow;
    static inline int& failNow = online.failNow;
    static inline std::vector<Picture>& listIconItem = online.listIconItem;
    static inline std::vector<Picture>& listIconBonus = online.listIconBonus;
    static inline Picture& iconAvatarNull = online.iconAvatarNull;
    static inline Picture& iconHeadStart = online.iconHeadStart;
    static inline Picture& iconScoreBooster = online.iconScoreBooster;
    static inline tl::Color& colorListLine = online.colorListLine;

    // ---- scene references, handed over by the main page and the loader ------------
    using SceneReferences = ModulesGroups::SceneReferences;
    static inline SceneReferences scene;
    static inline ObjectRef& mainCharacter = scene.mainCharacter;
    static inline std::vector<ObjectRef>& listHeroUse = scene.listHeroUse;
    static inline std::vector<ObjectRef>& listSkisUse = scene.listSkisUse;
    static inline ObjectRef& facebookController = scene.facebookController;
    static inline ObjectRef& itemShoeLeft = scene.itemShoeLeft;
    static inline ObjectRef& itemShoeRight = scene.itemShoeRight;
    static inline ObjectRef& itemMagnet = scene.itemMagnet;
    static inline ObjectRef& itemRocket = scene.itemRocket;
    static inline ObjectRef& itemCable = scene.itemCable;
    static inline ObjectRef& itemSkis = scene.itemSkis;
    static inline ObjectRef& textCoinPlay = scene.textCoinPlay;
    static inline ObjectRef& textScorePlay = scene.textScorePlay;
    static inline ObjectRef& textXPointPlay = scene.textXPointPlay;
    static inline ObjectRef& textHighScore = scene.textHighScore;
    static inline ObjectRef& panelShowEatItemsLeft = scene.panelShowEatItemsLeft;
    static inline ObjectRef& panelShowEatItemsRight = scene.panelShowEatItemsRight;
    static inline ObjectRef& panelEffectAddPoint = scene.panelEffectAddPoint;
    static inline ObjectRef& panelHighScoreNow = scene.panelHighScoreNow;
    static inline ObjectRef& panelViewEnemy = scene.panelViewEnemy;
    static inline ObjectRef& panelGameGuide = scene.panelGameGuide;
    static inline ObjectRef& panelMissions = scene.panelMissions;
    static inline ObjectRef& panelChallenge = scene.panelChallenge;
    static inline ObjectRef& panelBonus = scene.panelBonus;
    static inline ObjectRef& panelCrackGlass = scene.panelCrackGlass;
    static inline ObjectRef& panelBGEffectBonus = scene.panelBGEffectBonus;
    static inline ObjectRef& panelTextEffectBonus = scene.panelTextEffectBonus;
    static inline ObjectRef& panelTextEffectWinLose = scene.panelTextEffectWinLose;
    static inline ObjectRef& panelFakeCity = scene.panelFakeCity;
    static inline ObjectRef& containMesItems = scene.containMesItems;
    static inline ObjectRef& containButtonBuy = scene.containButtonBuy;
    static inline ObjectRef& containEffectAddPoint = scene.containEffectAddPoint;
    static inline ObjectRef& mesSaveMeBox = scene.mesSaveMeBox;
    static inline ObjectRef& mesNotEnoughKey = scene.mesNotEnoughKey;
    static inline ObjectRef& bonusFirstBox = scene.bonusFirstBox;
    static inline ObjectRef& resultOnlineBox = scene.resultOnlineBox;
    static inline ObjectRef& parentResultOnline = scene.parentResultOnline;
    static inline ObjectRef& containMainGame = scene.containMainGame;
    static inline ObjectRef& containHeroConstruct = scene.containHeroConstruct;
    static inline ObjectRef& containAchievement = scene.containAchievement;
    static inline ObjectRef& containShopItem = scene.containShopItem;
    static inline ObjectRef& containHighScore = scene.containHighScore;
    static inline ObjectRef& containOpenBox = scene.containOpenBox;
    static inline ObjectRef& parReborn = scene.parReborn;
    static inline ObjectRef& parSkisCollider = scene.parSkisCollider;
    static inline ObjectRef& parSpeedFly = scene.parSpeedFly;
    static inline ObjectRef& listResources = scene.listResources;
    static inline ObjectRef& poolTerrains = scene.poolTerrains;
    static inline ObjectRef& poolOthers = scene.poolOthers;
    static inline ObjectRef& networkManager = scene.networkManager;
    static inline ObjectRef& textDebug = scene.textDebug;

    // ---- sounds, handed over by the loader ----------------------------------------
    using Sounds = ModulesGroups::Sounds;
    static inline Sounds sounds;
    static inline std::vector<SoundPlayerRef>& audioSource = sounds.audioSource;
    static inline SoundPlayerRef& audioBackgrond = sounds.audioBackgrond;
    static inline SoundClip& audioButton = sounds.audioButton;
    static inline SoundClip& audioTapPlay = sounds.audioTapPlay;
    static inline SoundClip& audioOpenBox = sounds.audioOpenBox;
    static inline SoundClip& audioSwipeMove = sounds.audioSwipeMove;
    static inline SoundClip& audioSwipeUp = sounds.audioSwipeUp;
    static inline SoundClip& audioSwipeDown = sounds.audioSwipeDown;
    static inline SoundClip& audioUpSkis = sounds.audioUpSkis;
    static inline SoundClip& audioCollider = sounds.audioCollider;
    static inline SoundClip& audioColliderDie = sounds.audioColliderDie;
    static inline SoundClip& audioSurprise = sounds.audioSurprise;
    static inline SoundClip& audioShowMessage = sounds.audioShowMessage;
    static inline SoundClip& audioRocket = sounds.audioRocket;
    static inline SoundClip& audioCable = sounds.audioCable;
    static inline SoundClip& audioTrapoline = sounds.audioTrapoline;
    static inline SoundClip& audioBrokenGlass = sounds.audioBrokenGlass;
    static inline SoundClip& audioParReborn = sounds.audioParReborn;
    static inline SoundClip& audioParColSkis = sounds.audioParColSkis;
    static inline SoundClip& audioBonusText = sounds.audioBonusText;
    static inline SoundClip& audioRoadBonus = sounds.audioRoadBonus;
    static inline SoundClip& audioEatBonusBox = sounds.audioEatBonusBox;
    static inline SoundClip& audioPoStart = sounds.audioPoStart;
    static inline SoundClip& audioPoNear = sounds.audioPoNear;
    static inline SoundClip& audioPoFar = sounds.audioPoFar;
    static inline float& maxPitchCoin = sounds.maxPitchCoin;
    static inline float& minPitchCoin = sounds.minPitchCoin;
    static inline float& numChangePith = sounds.numChangePith;

    // Calls `visit` with every group above, in their order (resets, the state dump, tests).
    template <class Visit>
    static void ForEachGroup(Visit&& visit) {
        visit(progress);
        visit(settings);
        visit(run);
        visit(powerUps);
        visit(track);
        visit(goals);
        visit(online);
        visit(scene);
        visit(sounds);
    }

    // ---- engine facts the block's computations use -------------------------------------
    // Length of one physics step in seconds (the world's fixed step).
    static inline float physicsStepLength = 0.02f;

    // ---- loading and resetting --------------------------------------------------------------
    // Loads every saved value into the block; once per launch, before the game scene is used.
    static void LoadDataSave();
    // Puts the run state back for a new run and clears the run's panels.
    static void ResetGame();
    // Re-reads the mission counters from dataMissionsUse.
    static void ResetMissions();
    // Re-reads the challenge letters and reward from dataChallengeUse.
    static void ResetChallenge();
    // Every field back to the value it has when the process starts.
    static void RestoreInitialValues();
    // Points the six score-server addresses at `baseAddress` (ending in "/").
    static void SetServerAddress(const std::string& baseAddress);

    // ---- shared computations ----------------------------------------------------------------
    // Applies valueSensitivity to the main page's swipe thresholds.
    static void UpdateValueSensitivity();
    // Locks (false) or unlocks (true) the head-start button of the run, showing its lock.
    static void SetAllowHoverbike(bool valueSet);
    // Opens the timer panel of the power-up `codeItem` showing `icon`, or restarts it when it
    // is open already.
    static void SetPanelShowItem(TypeItems codeItem, const Picture& icon);
    // Duration range in seconds of a power-up at its current upgrade level.
    static Pair GetTimeItemUse(TypeItems codeItem);
    // Digit-by-digit decimal parse without checks (any character adds its code minus that of
    // "0"); saturates at the int range.
    static int IntParseFast(const std::string& value);
    // Physics steps that last `seconds`, rounded up; saturates at the int range.
    static int SecondsToTimePerFrame(int seconds);
    // `text` cut at every `separator` (an empty piece between two separators included).
    static std::vector<std::string> Split(const std::string& text, char separator);

    // ---- shared presentation -----------------------------------------------------------------
    // A one-shot sound on the first idle player of audioSource (dropped when all are busy);
    // coin sounds are spaced and rise in pitch while they come quickly.
    static void PlayAudioClipFree(const SoundClip& audio, bool typeCoin);
    // Loops `audio` at volumeBackground on `tran`'s own player (added when it has none).
    static void PlayAudioClipLoop(const SoundClip& audio, tl::GameObject* tran);
    // Depth first through the children of `obj` in their order; none when nothing matches.
    static tl::GameObject* GetChildGameObject(const tl::GameObject* obj, std::string_view name);
    // A copy of the item template `itemAdd`, named `nameItem`, on the bone its record for the
    // runner `codeBody` names; none without such a record or bone.
    static tl::GameObject* SetModelUseItem(tl::GameObject* tran, const std::string& codeBody,
                                           const tl::GameObject* itemAdd,
                                           const std::string& nameItem, bool autoScale);
    static void RemoveModelUseItem(tl::GameObject* tran, std::string_view nameItem);
    static tl::GameObject* HideModelUseItem(tl::GameObject* tran, std::string_view nameItem);
    // A "+pointAdd" copy of panelEffectAddPoint under `parent`, gone after `timeDestroy` s.
    static void ShowPanelEffectAddPoint(int pointAdd, tl::Vec3 location, tl::GameObject* parent,
                                        float timeDestroy);
    // The layer named `layerName` on `parent`, and on its whole subtree when asked.
    static void SetLayer(tl::GameObject* parent, std::string_view layerName, bool includeChildren);
    // Shares the game with the player's best score on the social network, with the configured
    // share links (ShareLinks.h); the answer pays the share reward.
    static void ClickShareFB();

    // ---- the end of a run: revival, game over and rewards (ModulesOutcome.cpp) ---------------
    // Keys the next revival of this run costs: 2 to the power timeSaveMe, capped at the int
    // range (1 for a count below 0).
    static int PriceSaveMe();
    // Pays PriceSaveMe keys and revives; false, with nothing changed, when keys are short.
    static bool HandleReborn();
    // Revives without payment: power-ups end, the run state goes back to play, the way around
    // the runner is cleared and runner and chaser restart.
    static void Continuegame();
    static void RebornGame();
    // Ends the run: the interstitial request, the saved track position, the coins banked, a
    // better score saved, and the high-score, mystery-box or rankings page opens.
    static void HandleGameOver();
    // The one-time bonus of the first lost run; its dialog then ends the run.
    static void ShowBonusFirst();
    static void CheckShowAds();
    // Saves where the terrain stream stands, so the next run resumes the scenery there.
    static void UpdateIndexRunTerrain();
    // The video reward of the free-reward timers, by itemBonusViewAds.
    static void RewardKeysSkis();

    // ---- in-run banners and goal panels (ModulesBanners.cpp) --------------------------------
    // Pays a mission or challenge reward of kind `indexBonus` (0 coins, 1 keys, 2 hoverboards,
    // 3 head starts, 4 score boosters) and shows it on the bonus panel.
    static void BonusMissionsChallenge(int indexBonus, const std::string& title, int valueBonus,
                                       tl::Vec3 pointShow);
    // The top banner: 1 lose, 0 win, anything else the bonus road (which never covers a win or
    // lose banner still on screen).
    static void ShowMessageBonusRoad(int typeMessage);
    // The online race's banner; pays valueBonus coins when there is a bonus line.
    static void ShowMessageWinLose(int typeMessage, const std::string& textTitle, int valueBonus);
    static void UpdateValueMissions();
    static void UpdateValueChallenge();

    // ---- the share reward -------------------------------------------------------------------
    // Whatever the share's outcome: the reward runner codeHeroReward is unlocked (once); a toast
    // says so when it was not unlocked before.
    static void RewardShareFB(const tl::ShareResult& result);
    // Whether the reward runner is unlocked.
    static bool CheckReceivedFB();

    // ---- stored date-times ------------------------------------------------------------------
    // The current local date-time as six plain integers under `firstSave` + "Year" ... "Second".
    static void SaveNewDateTime(const std::string& firstSave);
    // The date-time stored under `firstSave`; a missing part takes the current one's.
    static tl::LocalDateTime LoadOldDateTime(const std::string& firstSave);

    // ---- saving -----------------------------------------------------------------------------
    // The eight settings, the language as its two-letter code.
    static void SaveSettingValue();
    static void SaveScore();
    static void SaveCoin();
    static void SaveKey();
    static void SaveSkis();
    static void SaveHeadStart();
    static void SaveScoreBooster();
    static void SaveBodyHero();
    static void SaveSkisHero();
    static void SaveLevelRocket();
    static void SaveLevelPower();
    static void SaveLevelMagnet();
    static void SaveLevelXPoint();
    static void SaveLevelCable();
    static void SaveLevelSkis();
    static void SaveListHeroUnlock();
    static void SaveListSkisUnlock();
    static void SaveGameGuide();
    static void SaveDataMissions();
    static void SaveDataChallenge();
    static void SaveDataMissionsOld();
    static void SaveDataChallengeOld();
    static void SaveRateGame();
    static void SaveIndexTypeTerrain();
    static void SaveIndexRunTerrain();
    static void SavePointRunTerrain();
    static void SavePointHeroTerrain();
    static void SaveCodeRunTerrain();
    static void SaveCheckLanguage();
    static void SaveCheckInviteFB();
    static void SaveBonusFacebook();
    static void SaveBonusWinFirst();
    static void SaveNetworkNamePlay();
    static void SaveNetworkNameRoom();
    // The current language's two-letter code under "SaveSetLanguage".
    static void SaveLanguageCode();
};
