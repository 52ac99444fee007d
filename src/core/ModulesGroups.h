#pragma once
// The groups of the game state block's fields, each a plain struct with the fields' initial
// values. Modules keeps one of each and names every field as its own static member.

#include <string>
#include <vector>

#include "core/ModulesTypes.h"

namespace ModulesGroups {

// The score server the six request addresses point at, until the address is set.
inline constexpr const char* kScoreServer = "http://127.0.0.1:8080/";

// ---- saved totals and selections ----------------------------------------------
struct SavedProgress {
    int versionCode = 2;
    int totalKey = 10;
    int totalCoin = 0;
    float totalScore = 100;
    float totalScoreNow = 0;
    int totalSkis = 5;
    int totalScoreBooster = 0;
    int totalHeadStart = 0;
    int totalMysteryBox = 0;
    std::string codeHeroUse = "001";
    std::string codeSkisUse = "001";
    std::vector<std::string> listHeroUnlock = {"001"};
    std::vector<std::string> listSkisUnlock = {"001"};
    int levelUpgradePower = 0;
    int levelUpgradeMagnet = 0;
    int levelUpgradeRocket = 0;
    int levelUpgradeXPoint = 0;
    int levelUpgradeCable = 0;
    int levelUpgradeSkis = 0;
    std::string gameGuide = "YES";
    std::string bonusFacebook = "No";
    int clickRate = 0;
    int bonusFirst = 0;
    int bonusWin = 0;
    int totalWin = 0;
    int totalUseGame = 0;
};

// ---- settings -----------------------------------------------------------------
struct Settings {
    int indexLanguage = 0;
    int autoCheckLang = 1;
    int volumeBackground = 1;
    int volumeAction = 1;
    int reducedEffect = 0;
    int skyEffect = 0;
    int valueSensitivity = 60;
    int countryEnemy = 1;
    int curvedWorld = 1;
};

// ---- run state, reset for every run -------------------------------------------
struct RunState {
    StatusGame statusGame = StatusGame::menu;
    float speedGame = 0.78f;
    int coinPlayer = 0;
    float scorePlayer = 0;
    int xPointPlayer = 1;
    int numberXpoint = 1;
    int timeSaveMe = 0;
    bool useSkis = false;
    bool usePower = false;
    bool useMagnet = false;
    bool useRocket = false;
    bool useJumper = false;
    bool useXPoint = false;
    bool useCable = false;
    bool useBonus = false;
    bool allowUseHoverbike = true;
    int distanceEnemy = 1;
    float speedAddMoreUse = 1.0f;
    bool startBonusRoad = false;
    bool showScorePlay = false;
    bool autoTapPlay = false;
    std::string nextPageOpenBox = "ShowAchievement";
    bool runAffterDownBonus = false;
    bool runGameOverEffect = false;
    bool getPointFirst = false;
    int stepGuide = 0;
    bool startViewOnline = false;
    float pitchCoin = 0.95f;
    float oldTime = 0;
    float oldTimePlayCoin = 0;
};

// ---- power-up durations and upgrades ------------------------------------------
struct PowerUpTuning {
    Pair timeUseSkis = {10, 12};
    Pair timeUsePower = {5, 10};
    Pair timeUseMagnet = {5, 10};
    Pair timeUseRocket = {5, 10};
    Pair timeUseXPoint = {5, 10};
    Pair timeUseCable = {5, 10};
    float timeAddPerLevel = 3.0f;
    int maxLevelItem = 10;
    int maxHoverboard = 9999;
    int maxHeadstart = 10;
    int maxScorebooster = 7;
};

// ---- runner, chaser and track constants ---------------------------------------
struct TrackTuning {
    float maxSpeedGame = 1.5f;
    float moreSpeedAni = 0;
    float maxSpeedAni = 1.75f;
    int timeFarEnemy = 5;
    float speedAddUseRocket = 2.0f;
    float speedSlowCollider = 0.0f;
    float rangeReborn = 100;
    float rangeRunObj = 100;
    float rangeShowCoin = 50;
    float rangeTakeOff = 30;
    float rangeHireBack = 10;
    float timeShowChest = 1.5f;
    Pair KTCScenes = {480, 800};
    int oldTypeMessage = 2;
    int indexTypeTerrain = 0;
    int indexRunTerrain = 0;
    float pointRunTerrain = 0;
    float pointHeroTerrain = 0;
    std::string listCodeTerrain = "";
};

// ---- missions and challenges --------------------------------------------------
struct GoalState {
    std::vector<ListMissionsClass> listMissions;
    std::vector<ListChallengeClass> listChallenge;
    bool newMissions = false;
    bool newChallenge = false;
    std::string dataMissionsUse = "";
    std::string dataChallengeUse = "";
    std::string dataMissionsNew = "";
    std::string dataChallengeNew = "";
    std::string dataMissionsOld = "";
    std::string dataChallengeOld = "";
    int indexItemMissions = 0;
    int totalItemMissions = 0;
    int runItemMissions = 0;
    int indexBonusMissions = 0;
    int totalBonusMissions = 0;
    std::vector<std::string> listTextRequire;
    std::vector<std::string> listTextColect;
    int indexBonusChallenge = 0;
    int totalBonusChallenge = 0;
    bool autoGetMissions = true;
    bool autoGetChallenge = true;
};

// ---- online, social and rewards -----------------------------------------------
struct OnlineState {
    std::string fbID = "Null";
    std::string fbName = "Null";
    std::string fbLinkAvatar = "Null";
    Picture fbMyAvatar;
    Picture fbEnemyAvatar;
    std::vector<std::string> fbAvatarEnemy;
    std::vector<std::string> fbNameEnemy;
    std::vector<float> fbHighScore;
    int coinBonusInvite = 300;
    int coinMaxInvite = 5000;
    std::string linkPost = kScoreServer + std::string("PostScoreTL.php");
    std::string linkGet = kScoreServer + std::string("GetScoreTL.php");
    std::string linkGetCountry = kScoreServer + std::string("GetScoreCountryTL.php");
    std::string linkGetDataMultiplayer = kScoreServer + std::string("GetDataMultiplayerTL.php");
    std::string linkGetMissions = kScoreServer + std::string("GetMissions.php");
    std::string linkGetChallenge = kScoreServer + std::string("GetChallenge.php");
    float requestTime = 0.1f;
    float maxTime = 10;
    std::string itemBonusViewAds = "Skis";
    Pair numberSkisBonus = {1, 3};
    Pair numberKeyBonus = {1, 2};
    std::string codeSkisReward = "002";
    std::string codeHeroReward = "002";
    std::string namePlayOnline = "";
    std::string nameRoomOnline = "";
    std::vector<std::string> listNamePlayer;
    int winNow = 0;
    int loseNow = 0;
    int failNow = 0;
    std::vector<Picture> listIconItem;
    std::vector<Picture> listIconBonus;
    Picture iconAvatarNull;
    Picture iconHeadStart;
    Picture iconScoreBooster;
};

// ---- scene references, handed over by the main page and the loader ------------
struct SceneReferences {
    ObjectRef mainCharacter;
    std::vector<ObjectRef> listHeroUse;
    std::vector<ObjectRef> listSkisUse;
    ObjectRef facebookController;
    ObjectRef itemShoeLeft;
    ObjectRef itemShoeRight;
    ObjectRef itemMagnet;
    ObjectRef itemRocket;
    ObjectRef itemCable;
    ObjectRef itemSkis;
    ObjectRef textCoinPlay;
    ObjectRef textScorePlay;
    ObjectRef textXPointPlay;
    ObjectRef textHighScore;
    ObjectRef panelShowEatItemsLeft;
    ObjectRef panelShowEatItemsRight;
    ObjectRef panelEffectAddPoint;
    ObjectRef panelHighScoreNow;
    ObjectRef panelViewEnemy;
    ObjectRef panelGameGuide;
    ObjectRef panelMissions;
    ObjectRef panelChallenge;
    ObjectRef panelBonus;
    ObjectRef panelCrackGlass;
    ObjectRef panelBGEffectBonus;
    ObjectRef panelTextEffectBonus;
    ObjectRef panelTextEffectWinLose;
    ObjectRef panelFakeCity;
    ObjectRef containMesItems;
    ObjectRef containButtonBuy;
    ObjectRef containEffectAddPoint;
    ObjectRef mesSaveMeBox;
    ObjectRef mesNotEnoughKey;
    ObjectRef bonusFirstBox;
    ObjectRef resultOnlineBox;
    ObjectRef parentResultOnline;
    ObjectRef containMainGame;
    ObjectRef containHeroConstruct;
    ObjectRef containAchievement;
    ObjectRef containShopItem;
    ObjectRef containHighScore;
    ObjectRef containOpenBox;
    ObjectRef parReborn;
    ObjectRef parSkisCollider;
    ObjectRef parSpeedFly;
    ObjectRef listResources;
    ObjectRef poolTerrains;
    ObjectRef poolOthers;
    ObjectRef networkManager;
    ObjectRef textDebug;
};

// ---- sounds, handed over by the loader ----------------------------------------
struct Sounds {
    std::vector<SoundPlayerRef> audioSource;
    SoundPlayerRef audioBackgrond;
    SoundClip audioButton;
    SoundClip audioTapPlay;
    SoundClip audioOpenBox;
    SoundClip audioSwipeMove;
    SoundClip audioSwipeUp;
    SoundClip audioSwipeDown;
    SoundClip audioUpSkis;
    SoundClip audioCollider;
    SoundClip audioColliderDie;
    SoundClip audioSurprise;
    SoundClip audioShowMessage;
    SoundClip audioRocket;
    SoundClip audioCable;
    SoundClip audioTrapoline;
    SoundClip audioBrokenGlass;
    SoundClip audioParReborn;
    SoundClip audioParColSkis;
    SoundClip audioBonusText;
    SoundClip audioRoadBonus;
    SoundClip audioEatBonusBox;
    SoundClip audioPoStart;
    SoundClip audioPoNear;
    SoundClip audioPoFar;
    float maxPitchCoin = 0.95f;
    float minPitchCoin = 0.75f;
    float numChangePith = 0.04f;
};

}  // namespace ModulesGroups
