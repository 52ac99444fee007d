/*
 * Supplies the starting state of the whole game as nine plain structs, split by how long their
 * values live and who fills them in. A default-constructed group is a complete initial state, so
 * assigning a fresh one resets it. Data leaves through the describe functions, which hand over
 * names and member pointers without needing an instance; the describer applies them to whichever
 * object it holds. The structs check nothing themselves: limits and index ranges are kept by the
 * code that uses the fields, such as the bonus payment, which reads its caps from one group and
 * changes totals in another.
 */
#pragma once
// The groups of the game state block's fields, each a plain struct with the fields' initial
// values. Modules keeps one of each and names every field as its own static member.
//
// Each group describes its fields once, as the component types do: `describe` names every
// member in declaration order through `type.field(name, &Group::member)`. The state dump and the
// tests walk these descriptions; the saved fields are also rows of the saved-key table
// (SavedKeys.h).

#include <string>
#include <vector>

#include "core/ModulesTypes.h"

namespace ModulesGroups {

// The score server the six request addresses point at, until the address is set (--server, or
// scripts/play's local server). Production goes over TLS.
inline constexpr const char* kScoreServer = "https://score.tramloop.example/";
// The highest upgrade level of a power-up.
inline constexpr int kMostUpgradeLevel = 10;
// The invite coins a player can earn each day.
inline constexpr int kInviteCoinsADay = 5000;

// ---- saved totals and selections ----------------------------------------------
struct SavedProgress {
    int versionCode = 2;
    // Grows through bonus kind 1, which has no limit of its own and stops at the largest int. A
    // new player starts with 10.
    int totalKey = 10;
    // Both the bonus panel and the win/lose banner add to this and save at once. Their sums are
    // made in 64 bits and stop at the largest int instead of wrapping round to a negative balance.
    int totalCoin = 0;
    // A float holds every whole number only up to 16,777,216; from there on, adding 1 can leave
    // the value unchanged.
    float totalScore = 100;
    float totalScoreNow = 0;
    // The matching limit is PowerUpTuning::maxHoverboard, despite the different name. Bonus kind 2
    // clamps to it.
    int totalSkis = 5;
    // Bonus kind 4 adds here up to maxScorebooster and then rebuilds the buy buttons of the main
    // page, so they follow the new number.
    int totalScoreBooster = 0;
    // Handled like totalScoreBooster, but as bonus kind 3 and with maxHeadstart as the limit.
    int totalHeadStart = 0;
    int totalMysteryBox = 0;
    // Codes are text because the leading zeros belong to them: "001" and "1" are different codes.
    std::string codeHeroUse = "001";
    std::string codeSkisUse = "001";
    // Contains the initial codeHeroUse, so the selected hero starts out unlocked. Change the two
    // defaults together.
    std::vector<std::string> listHeroUnlock = {"001"};
    // The same pairing holds between this list and codeSkisUse.
    std::vector<std::string> listSkisUnlock = {"001"};
    // The six levels carry the same power-up names as the six Pair durations in PowerUpTuning and
    // six of the use flags in RunState. A new upgradable power-up needs a member in each of the
    // three groups, and a line in each describe.
    int levelUpgradePower = 0;
    int levelUpgradeMagnet = 0;
    int levelUpgradeRocket = 0;
    int levelUpgradeXPoint = 0;
    int levelUpgradeCable = 0;
    int levelUpgradeSkis = 0;
    // A flag stored as text. String comparison heeds case, and the two flags are written
    // differently: "YES" here, "No" in bonusFacebook. Code that tests or sets them must use the
    // exact spelling.
    std::string gameGuide = "YES";
    std::string bonusFacebook = "No";
    int clickRate = 0;
    int bonusFirst = 0;
    int bonusWin = 0;
    int totalWin = 0;
    int totalUseGame = 0;

    // Type can be anything with a field function that accepts a name and a member pointer and
    // returns an object with the same function, since the calls are chained. As a template, this
    // ties the group to no particular describer.
    template <class Type>
    static void describe(Type& type) {
        // A new member needs a line here as well as its declaration. The compiler rejects a wrong
        // member pointer, but it notices neither a forgotten line nor a name that differs from the
        // member, and a forgotten member is simply absent from everything that walks the
        // description.
        type.field("versionCode", &SavedProgress::versionCode)
            .field("totalKey", &SavedProgress::totalKey)
            .field("totalCoin", &SavedProgress::totalCoin)
            .field("totalScore", &SavedProgress::totalScore)
            .field("totalScoreNow", &SavedProgress::totalScoreNow)
            .field("totalSkis", &SavedProgress::totalSkis)
            .field("totalScoreBooster", &SavedProgress::totalScoreBooster)
            .field("totalHeadStart", &SavedProgress::totalHeadStart)
            .field("totalMysteryBox", &SavedProgress::totalMysteryBox)
            .field("codeHeroUse", &SavedProgress::codeHeroUse)
            .field("codeSkisUse", &SavedProgress::codeSkisUse)
            .field("listHeroUnlock", &SavedProgress::listHeroUnlock)
            .field("listSkisUnlock", &SavedProgress::listSkisUnlock)
            .field("levelUpgradePower", &SavedProgress::levelUpgradePower)
            .field("levelUpgradeMagnet", &SavedProgress::levelUpgradeMagnet)
            .field("levelUpgradeRocket", &SavedProgress::levelUpgradeRocket)
            .field("levelUpgradeXPoint", &SavedProgress::levelUpgradeXPoint)
            .field("levelUpgradeCable", &SavedProgress::levelUpgradeCable)
            .field("levelUpgradeSkis", &SavedProgress::levelUpgradeSkis)
            .field("gameGuide", &SavedProgress::gameGuide)
            .field("bonusFacebook", &SavedProgress::bonusFacebook)
            .field("clickRate", &SavedProgress::clickRate)
            .field("bonusFirst", &SavedProgress::bonusFirst)
            .field("bonusWin", &SavedProgress::bonusWin)
            .field("totalWin", &SavedProgress::totalWin)
            .field("totalUseGame", &SavedProgress::totalUseGame);
    }
};

// ---- settings -----------------------------------------------------------------
struct Settings {
    // All the settings are int, including those whose defaults look like switches, so a describer
    // needs to handle just one type for this group.
    int indexLanguage = 0;
    int autoCheckLang = 1;
    int volumeBackground = 1;
    int volumeAction = 1;
    int reducedEffect = 0;
    int skyEffect = 0;
    // Changing this number alone does not reach the gestures: Modules::UpdateValueSensitivity has
    // to run afterwards to pass it to the main page. That call does nothing while the page does
    // not exist, so a value set earlier must be applied once it does.
    int valueSensitivity = 60;
    int countryEnemy = 1;
    int curvedWorld = 1;

    template <class Type>
    static void describe(Type& type) {
        // The pointers name members of Settings, so a describer can use them only on a Settings
        // object, for example as object.*pointer. Nothing is read or changed by the description
        // itself.
        type.field("indexLanguage", &Settings::indexLanguage)
            .field("autoCheckLang", &Settings::autoCheckLang)
            .field("volumeBackground", &Settings::volumeBackground)
            .field("volumeAction", &Settings::volumeAction)
            .field("reducedEffect", &Settings::reducedEffect)
            .field("skyEffect", &Settings::skyEffect)
            .field("valueSensitivity", &Settings::valueSensitivity)
            .field("countryEnemy", &Settings::countryEnemy)
            .field("curvedWorld", &Settings::curvedWorld);
    }
};

// ---- run state, reset for every run -------------------------------------------
struct RunState {
    // The initial status is the menu, so a fresh group does not by itself mean that a run has
    // begun.
    StatusGame statusGame = StatusGame::menu;
    float speedGame = 0.78f;
    // Separate from SavedProgress::totalCoin. The bonus panel and the win/lose banner pay into the
    // saved total directly and leave this number as it was.
    int coinPlayer = 0;
    // A float like the saved scores, with the same limit: above 16,777,216 single points can be
    // lost.
    float scorePlayer = 0;
    int xPointPlayer = 1;
    int numberXpoint = 1;
    int timeSaveMe = 0;
    // The flags are independent bools, so several can be set at once and the type does not prevent
    // any combination. useJumper and useBonus have neither an upgrade level nor a Pair duration,
    // unlike the other six.
    bool useSkis = false;
    bool usePower = false;
    bool useMagnet = false;
    bool useRocket = false;
    bool useJumper = false;
    bool useXPoint = false;
    bool useCable = false;
    bool useBonus = false;
    // The one permission among these flags, and the only one of them that starts as true. A reset
    // that cleared every bool to false would change its meaning; assigning a fresh RunState keeps
    // it right.
    bool allowUseHoverbike = true;
    int distanceEnemy = 1;
    float speedAddMoreUse = 1.0f;
    bool startBonusRoad = false;
    bool showScorePlay = false;
    bool autoTapPlay = false;
    // Kept as text, so the compiler cannot catch a misspelt value. Code that sets it and code that
    // reads it must agree on the exact string.
    std::string nextPageOpenBox = "ShowAchievement";
    bool runAffterDownBonus = false;
    bool runGameOverEffect = false;
    bool getPointFirst = false;
    int stepGuide = 0;
    bool startViewOnline = false;
    // Starts at the same value as Sounds::maxPitchCoin. The two defaults are written out
    // separately, so changing one does not move the other.
    float pitchCoin = 0.95f;
    // Game seconds in double: float seconds lose the tenths that space coin sounds.
    double oldTime = 0;
    // After 1,048,576 seconds neighbouring float values lie 0.125 apart, so a tenth of a second
    // can no longer be told. A double at the same size still has steps far below a microsecond.
    double oldTimePlayCoin = 0;

    template <class Type>
    static void describe(Type& type) {
        // This group mixes an enum, numbers, bools and text. Member pointers do not convert
        // between value types, so a describer needs a case for each, with double apart from float
        // for the two times.
        type.field("statusGame", &RunState::statusGame)
            .field("speedGame", &RunState::speedGame)
            .field("coinPlayer", &RunState::coinPlayer)
            .field("scorePlayer", &RunState::scorePlayer)
            .field("xPointPlayer", &RunState::xPointPlayer)
            .field("numberXpoint", &RunState::numberXpoint)
            .field("timeSaveMe", &RunState::timeSaveMe)
            .field("useSkis", &RunState::useSkis)
            .field("usePower", &RunState::usePower)
            .field("useMagnet", &RunState::useMagnet)
            .field("useRocket", &RunState::useRocket)
            .field("useJumper", &RunState::useJumper)
            .field("useXPoint", &RunState::useXPoint)
            .field("useCable", &RunState::useCable)
            .field("useBonus", &RunState::useBonus)
            .field("allowUseHoverbike", &RunState::allowUseHoverbike)
            .field("distanceEnemy", &RunState::distanceEnemy)
            .field("speedAddMoreUse", &RunState::speedAddMoreUse)
            .field("startBonusRoad", &RunState::startBonusRoad)
            .field("showScorePlay", &RunState::showScorePlay)
            .field("autoTapPlay", &RunState::autoTapPlay)
            .field("nextPageOpenBox", &RunState::nextPageOpenBox)
            .field("runAffterDownBonus", &RunState::runAffterDownBonus)
            .field("runGameOverEffect", &RunState::runGameOverEffect)
            .field("getPointFirst", &RunState::getPointFirst)
            .field("stepGuide", &RunState::stepGuide)
            .field("startViewOnline", &RunState::startViewOnline)
            .field("pitchCoin", &RunState::pitchCoin)
            .field("oldTime", &RunState::oldTime)
            .field("oldTimePlayCoin", &RunState::oldTimePlayCoin);
    }
};

// ---- power-up durations and upgrades ------------------------------------------
struct PowerUpTuning {
    // Each power-up has its own Pair, so one can be tuned without touching the rest. Skis start
    // with 10 and 12, the other five with 5 and 10.
    Pair timeUseSkis = {10, 12};
    Pair timeUsePower = {5, 10};
    Pair timeUseMagnet = {5, 10};
    Pair timeUseRocket = {5, 10};
    Pair timeUseXPoint = {5, 10};
    Pair timeUseCable = {5, 10};
    float timeAddPerLevel = 3.0f;
    // Takes its default from the constant when the group is constructed. Assigning to this field
    // later leaves kMostUpgradeLevel as it was, so code that reads the constant does not follow.
    int maxLevelItem = kMostUpgradeLevel;
    // The limit for totalSkis when a bonus is paid: 9,998 skis and a bonus of 5 end at 9,999.
    int maxHoverboard = 9999;
    // Read afresh at each bonus payment. Lowering it takes nothing away at once, but the next head
    // start bonus trims a larger total: with 10 owned, a limit of 8 and a bonus of 1, the result
    // is 8.
    int maxHeadstart = 10;
    // The limit for totalScoreBooster, applied in the same way: 6 owned and a bonus of 3 give 7.
    int maxScorebooster = 7;

    template <class Type>
    static void describe(Type& type) {
        // Pair is handed over as one value under one name. A describer that wants the two numbers
        // separately has to take them out itself.
        type.field("timeUseSkis", &PowerUpTuning::timeUseSkis)
            .field("timeUsePower", &PowerUpTuning::timeUsePower)
            .field("timeUseMagnet", &PowerUpTuning::timeUseMagnet)
            .field("timeUseRocket", &PowerUpTuning::timeUseRocket)
            .field("timeUseXPoint", &PowerUpTuning::timeUseXPoint)
            .field("timeUseCable", &PowerUpTuning::timeUseCable)
            .field("timeAddPerLevel", &PowerUpTuning::timeAddPerLevel)
            .field("maxLevelItem", &PowerUpTuning::maxLevelItem)
            .field("maxHoverboard", &PowerUpTuning::maxHoverboard)
            .field("maxHeadstart", &PowerUpTuning::maxHeadstart)
            .field("maxScorebooster", &PowerUpTuning::maxScorebooster);
    }
};

// ---- runner, chaser and track constants ---------------------------------------
struct TrackTuning {
    // RunState::speedGame starts at 0.78, below this value. Keep that order when changing either
    // default, as nothing here enforces it.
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
    // The type of the last top banner shown: 0 a win, 1 a loss, anything else the bonus road. It
    // must not start as 0 or 1, because an active panel would then be taken for a win or lose
    // banner and the first bonus-road message would be dropped.
    int oldTypeMessage = 2;
    // From here on the members are running positions and not constants, so assigning a fresh
    // TrackTuning to restore the constants also sets these back to their start.
    int indexTypeTerrain = 0;
    int indexRunTerrain = 0;
    float pointRunTerrain = 0;
    float pointHeroTerrain = 0;
    // One string and not a container, despite its name: size() counts characters and not codes.
    std::string listCodeTerrain = "";

    template <class Type>
    static void describe(Type& type) {
        // Constants and running positions are described alike, so whatever walks this group sees
        // the current terrain values and the last banner type next to the fixed ranges and speeds.
        type.field("maxSpeedGame", &TrackTuning::maxSpeedGame)
            .field("moreSpeedAni", &TrackTuning::moreSpeedAni)
            .field("maxSpeedAni", &TrackTuning::maxSpeedAni)
            .field("timeFarEnemy", &TrackTuning::timeFarEnemy)
            .field("speedAddUseRocket", &TrackTuning::speedAddUseRocket)
            .field("speedSlowCollider", &TrackTuning::speedSlowCollider)
            .field("rangeReborn", &TrackTuning::rangeReborn)
            .field("rangeRunObj", &TrackTuning::rangeRunObj)
            .field("rangeShowCoin", &TrackTuning::rangeShowCoin)
            .field("rangeTakeOff", &TrackTuning::rangeTakeOff)
            .field("rangeHireBack", &TrackTuning::rangeHireBack)
            .field("timeShowChest", &TrackTuning::timeShowChest)
            .field("KTCScenes", &TrackTuning::KTCScenes)
            .field("oldTypeMessage", &TrackTuning::oldTypeMessage)
            .field("indexTypeTerrain", &TrackTuning::indexTypeTerrain)
            .field("indexRunTerrain", &TrackTuning::indexRunTerrain)
            .field("pointRunTerrain", &TrackTuning::pointRunTerrain)
            .field("pointHeroTerrain", &TrackTuning::pointHeroTerrain)
            .field("listCodeTerrain", &TrackTuning::listCodeTerrain);
    }
};

// ---- missions and challenges --------------------------------------------------
struct GoalState {
    // The position in this list is the mission's number: indexItemMissions selects the entry whose
    // icon the mission panel shows. Reordering or shortening the list changes what a stored index
    // refers to.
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
    // Can arrive from a server record, so it may be negative or past the end of listMissions.
    // Check it before indexing, as UpdateValueMissions does when it hides the icon.
    int indexItemMissions = 0;
    // Shown after the slash in the mission panel. The label is not refreshed by assignment, so
    // UpdateValueMissions must run after a change to this or to runItemMissions.
    int totalItemMissions = 0;
    // Shown before the slash exactly as stored: 3 of 10 reads "3/10", and a count above the total
    // is not cut back for display.
    int runItemMissions = 0;
    // Bonus kinds are numbered by the payment table, where 0 stands for coins. The default is
    // therefore a valid kind and not a mark for "no bonus".
    int indexBonusMissions = 0;
    int totalBonusMissions = 0;
    // The challenge panel makes one label for each entry, in this order. A letter that occurs
    // twice needs two entries, and an empty list hides the whole word.
    std::vector<std::string> listTextRequire;
    // The panel looks only at the size of this list and lights that many letters from the left. It
    // must therefore fill up in the order of listTextRequire: collecting the third letter first
    // would light the first one. Entries beyond the required length have no effect.
    std::vector<std::string> listTextColect;
    int indexBonusChallenge = 0;
    int totalBonusChallenge = 0;
    // Both automatic flags start as true, while newMissions and newChallenge start as false, so
    // clearing every bool is not the same as a fresh group.
    bool autoGetMissions = true;
    bool autoGetChallenge = true;

    template <class Type>
    static void describe(Type& type) {
        // Describes whole vectors of missions and challenges under one name each. A describer must
        // be able to handle those element types, or at least skip them, for this function to
        // compile.
        type.field("listMissions", &GoalState::listMissions)
            .field("listChallenge", &GoalState::listChallenge)
            .field("newMissions", &GoalState::newMissions)
            .field("newChallenge", &GoalState::newChallenge)
            .field("dataMissionsUse", &GoalState::dataMissionsUse)
            .field("dataChallengeUse", &GoalState::dataChallengeUse)
            .field("dataMissionsNew", &GoalState::dataMissionsNew)
            .field("dataChallengeNew", &GoalState::dataChallengeNew)
            .field("dataMissionsOld", &GoalState::dataMissionsOld)
            .field("dataChallengeOld", &GoalState::dataChallengeOld)
            .field("indexItemMissions", &GoalState::indexItemMissions)
            .field("totalItemMissions", &GoalState::totalItemMissions)
            .field("runItemMissions", &GoalState::runItemMissions)
            .field("indexBonusMissions", &GoalState::indexBonusMissions)
            .field("totalBonusMissions", &GoalState::totalBonusMissions)
            .field("listTextRequire", &GoalState::listTextRequire)
            .field("listTextColect", &GoalState::listTextColect)
            .field("indexBonusChallenge", &GoalState::indexBonusChallenge)
            .field("totalBonusChallenge", &GoalState::totalBonusChallenge)
            .field("autoGetMissions", &GoalState::autoGetMissions)
            .field("autoGetChallenge", &GoalState::autoGetChallenge);
    }
};

// ---- online, social and rewards -----------------------------------------------
struct OnlineState {
    // The unset value is the word "Null" and not an empty string, so empty() is false for it. Code
    // that asks whether an identity is known has to compare with that exact text.
    std::string fbID = "Null";
    std::string fbName = "Null";
    std::string fbLinkAvatar = "Null";
    Picture fbMyAvatar;
    Picture fbEnemyAvatar;
    // This list and the two after it are separate vectors, and nothing here keeps their lengths
    // equal. Check an index against each list it is used on.
    std::vector<std::string> fbAvatarEnemy;
    std::vector<std::string> fbNameEnemy;
    std::vector<float> fbHighScore;
    int coinBonusInvite = 300;
    // The two invite defaults do not divide evenly: sixteen times 300 is 4,800, which leaves 200
    // below the limit of 5,000. Code that adds whole bonuses must decide what happens to that
    // remainder.
    int coinMaxInvite = kInviteCoinsADay;
    // The server constant is a plain character pointer, so the file name is wrapped in std::string
    // to make + join text. Nothing is put between the two, so the address must end with a slash.
    // All six fields are built when the group is constructed; moving to another server later means
    // assigning each of them again.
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
    // The reward codes differ from the "001" that is unlocked from the start, so with the defaults
    // a reward is something a new player does not own yet. The code must have the same three-digit
    // form as the entries of the unlock lists.
    std::string codeSkisReward = "002";
    std::string codeHeroReward = "002";
    std::string namePlayOnline = "";
    std::string nameRoomOnline = "";
    std::vector<std::string> listNamePlayer;
    int winNow = 0;
    int loseNow = 0;
    int failNow = 0;
    std::vector<Picture> listIconItem;
    // Indexed by bonus kind, in the order coins, keys, skis, head starts, score boosters. A list
    // that is too short does no harm to the payment: the bonus panel hides its icon for the kinds
    // past the end.
    std::vector<Picture> listIconBonus;
    Picture iconAvatarNull;
    Picture iconHeadStart;
    Picture iconScoreBooster;
    // The colour parts run from 0 to 1, so 235 becomes about 0.92. The decimal point in 235.0f
    // keeps the fraction; whole-number division would give 0 and a black line.
    tl::Color colorListLine{235.0f / 255, 235.0f / 255, 235.0f / 255, 1};

    template <class Type>
    static void describe(Type& type) {
        // The most varied group: text, numbers, pairs, pictures, a colour and vectors of three
        // element types. A describer that copes with this one and with RunState has met most of
        // the value types used here.
        type.field("fbID", &OnlineState::fbID)
            .field("fbName", &OnlineState::fbName)
            .field("fbLinkAvatar", &OnlineState::fbLinkAvatar)
            .field("fbMyAvatar", &OnlineState::fbMyAvatar)
            .field("fbEnemyAvatar", &OnlineState::fbEnemyAvatar)
            .field("fbAvatarEnemy", &OnlineState::fbAvatarEnemy)
            .field("fbNameEnemy", &OnlineState::fbNameEnemy)
            .field("fbHighScore", &OnlineState::fbHighScore)
            .field("coinBonusInvite", &OnlineState::coinBonusInvite)
            .field("coinMaxInvite", &OnlineState::coinMaxInvite)
            .field("linkPost", &OnlineState::linkPost)
            .field("linkGet", &OnlineState::linkGet)
            .field("linkGetCountry", &OnlineState::linkGetCountry)
            .field("linkGetDataMultiplayer", &OnlineState::linkGetDataMultiplayer)
            .field("linkGetMissions", &OnlineState::linkGetMissions)
            .field("linkGetChallenge", &OnlineState::linkGetChallenge)
            .field("requestTime", &OnlineState::requestTime)
            .field("maxTime", &OnlineState::maxTime)
            .field("itemBonusViewAds", &OnlineState::itemBonusViewAds)
            .field("numberSkisBonus", &OnlineState::numberSkisBonus)
            .field("numberKeyBonus", &OnlineState::numberKeyBonus)
            .field("codeSkisReward", &OnlineState::codeSkisReward)
            .field("codeHeroReward", &OnlineState::codeHeroReward)
            .field("namePlayOnline", &OnlineState::namePlayOnline)
            .field("nameRoomOnline", &OnlineState::nameRoomOnline)
            .field("listNamePlayer", &OnlineState::listNamePlayer)
            .field("winNow", &OnlineState::winNow)
            .field("loseNow", &OnlineState::loseNow)
            .field("failNow", &OnlineState::failNow)
            .field("listIconItem", &OnlineState::listIconItem)
            .field("listIconBonus", &OnlineState::listIconBonus)
            .field("iconAvatarNull", &OnlineState::iconAvatarNull)
            .field("iconHeadStart", &OnlineState::iconHeadStart)
            .field("iconScoreBooster", &OnlineState::iconScoreBooster)
            .field("colorListLine", &OnlineState::colorListLine);
    }
};

// ---- scene references, handed over by the main page and the loader ------------
struct SceneReferences {
    // References start empty and are filled in after construction, so code can run before its
    // object is there. The panel functions test each reference and do nothing visible when it is
    // missing; new users need the same test.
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
    // UpdateValueMissions finds its parts by name, "IconMissions" and "TextMissions". Renaming
    // either object in the scene stops that part from updating, without a message.
    ObjectRef panelMissions;
    // Needs a child "Content" with a child "Text" inside it. That text is copied for each further
    // letter, and every other child of "Content" is destroyed at each update, so nothing else may
    // be placed there.
    ObjectRef panelChallenge;
    // Its second child must hold the title, the icon and the amount as children 0, 1 and 2. They
    // are found by position, so inserting an object before them sends texts to the wrong place.
    ObjectRef panelBonus;
    ObjectRef panelCrackGlass;
    ObjectRef panelBGEffectBonus;
    // Uses positions too: title and subtitle are children 0 and 1 of the second child. The panel
    // object itself carries the animator. Whether it is active also decides if a bonus-road
    // message may replace a win or lose banner, so it must be deactivated once its banner is over.
    ObjectRef panelTextEffectBonus;
    // Children 0, 1 and 2 of the second child are the result, the bonus title and the coin line.
    // The last two are hidden whenever no bonus is paid.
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
    // The way to the main page component: both the sensitivity setting and the rebuilding of the
    // booster buttons search from here. While it is empty, both calls are skipped without an
    // error.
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

    template <class Type>
    static void describe(Type& type) {
        // Apart from the two lists, every member is an ObjectRef, so a describer needs only that
        // type and a vector of it. It can meet empty references and must test them before looking
        // at the object.
        type.field("mainCharacter", &SceneReferences::mainCharacter)
            .field("listHeroUse", &SceneReferences::listHeroUse)
            .field("listSkisUse", &SceneReferences::listSkisUse)
            .field("facebookController", &SceneReferences::facebookController)
            .field("itemShoeLeft", &SceneReferences::itemShoeLeft)
            .field("itemShoeRight", &SceneReferences::itemShoeRight)
            .field("itemMagnet", &SceneReferences::itemMagnet)
            .field("itemRocket", &SceneReferences::itemRocket)
            .field("itemCable", &SceneReferences::itemCable)
            .field("itemSkis", &SceneReferences::itemSkis)
            .field("textCoinPlay", &SceneReferences::textCoinPlay)
            .field("textScorePlay", &SceneReferences::textScorePlay)
            .field("textXPointPlay", &SceneReferences::textXPointPlay)
            .field("textHighScore", &SceneReferences::textHighScore)
            .field("panelShowEatItemsLeft", &SceneReferences::panelShowEatItemsLeft)
            .field("panelShowEatItemsRight", &SceneReferences::panelShowEatItemsRight)
            .field("panelEffectAddPoint", &SceneReferences::panelEffectAddPoint)
            .field("panelHighScoreNow", &SceneReferences::panelHighScoreNow)
            .field("panelViewEnemy", &SceneReferences::panelViewEnemy)
            .field("panelGameGuide", &SceneReferences::panelGameGuide)
            .field("panelMissions", &SceneReferences::panelMissions)
            .field("panelChallenge", &SceneReferences::panelChallenge)
            .field("panelBonus", &SceneReferences::panelBonus)
            .field("panelCrackGlass", &SceneReferences::panelCrackGlass)
            .field("panelBGEffectBonus", &SceneReferences::panelBGEffectBonus)
            .field("panelTextEffectBonus", &SceneReferences::panelTextEffectBonus)
            .field("panelTextEffectWinLose", &SceneReferences::panelTextEffectWinLose)
            .field("panelFakeCity", &SceneReferences::panelFakeCity)
            .field("containMesItems", &SceneReferences::containMesItems)
            .field("containButtonBuy", &SceneReferences::containButtonBuy)
            .field("containEffectAddPoint", &SceneReferences::containEffectAddPoint)
            .field("mesSaveMeBox", &SceneReferences::mesSaveMeBox)
            .field("mesNotEnoughKey", &SceneReferences::mesNotEnoughKey)
            .field("bonusFirstBox", &SceneReferences::bonusFirstBox)
            .field("resultOnlineBox", &SceneReferences::resultOnlineBox)
            .field("parentResultOnline", &SceneReferences::parentResultOnline)
            .field("containMainGame", &SceneReferences::containMainGame)
            .field("containHeroConstruct", &SceneReferences::containHeroConstruct)
            .field("containAchievement", &SceneReferences::containAchievement)
            .field("containShopItem", &SceneReferences::containShopItem)
            .field("containHighScore", &SceneReferences::containHighScore)
            .field("containOpenBox", &SceneReferences::containOpenBox)
            .field("parReborn", &SceneReferences::parReborn)
            .field("parSkisCollider", &SceneReferences::parSkisCollider)
            .field("parSpeedFly", &SceneReferences::parSpeedFly)
            .field("listResources", &SceneReferences::listResources)
            .field("poolTerrains", &SceneReferences::poolTerrains)
            .field("poolOthers", &SceneReferences::poolOthers)
            .field("networkManager", &SceneReferences::networkManager)
            .field("textDebug", &SceneReferences::textDebug);
    }
};

// ---- sounds, handed over by the loader ----------------------------------------
struct Sounds {
    // Holds players, while the clips below are only the sounds to be played. The background has a
    // player of its own outside this list, so a change applied to every entry here does not reach
    // it.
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
    // The range from 0.95 down to 0.75 is five steps of 0.04. None of these numbers is exact in
    // binary, so repeated steps may land slightly beside a limit; compare with less or greater and
    // not with equality.
    float maxPitchCoin = 0.95f;
    float minPitchCoin = 0.75f;
    float numChangePith = 0.04f;

    template <class Type>
    static void describe(Type& type) {
        // Names are passed exactly as the members are spelt, unusual spellings included. Renaming
        // a member means changing its text here too, and anything that looks the field up by that
        // text.
        type.field("audioSource", &Sounds::audioSource)
            .field("audioBackgrond", &Sounds::audioBackgrond)
            .field("audioButton", &Sounds::audioButton)
            .field("audioTapPlay", &Sounds::audioTapPlay)
            .field("audioOpenBox", &Sounds::audioOpenBox)
            .field("audioSwipeMove", &Sounds::audioSwipeMove)
            .field("audioSwipeUp", &Sounds::audioSwipeUp)
            .field("audioSwipeDown", &Sounds::audioSwipeDown)
            .field("audioUpSkis", &Sounds::audioUpSkis)
            .field("audioCollider", &Sounds::audioCollider)
            .field("audioColliderDie", &Sounds::audioColliderDie)
            .field("audioSurprise", &Sounds::audioSurprise)
            .field("audioShowMessage", &Sounds::audioShowMessage)
            .field("audioRocket", &Sounds::audioRocket)
            .field("audioCable", &Sounds::audioCable)
            .field("audioTrapoline", &Sounds::audioTrapoline)
            .field("audioBrokenGlass", &Sounds::audioBrokenGlass)
            .field("audioParReborn", &Sounds::audioParReborn)
            .field("audioParColSkis", &Sounds::audioParColSkis)
            .field("audioBonusText", &Sounds::audioBonusText)
            .field("audioRoadBonus", &Sounds::audioRoadBonus)
            .field("audioEatBonusBox", &Sounds::audioEatBonusBox)
            .field("audioPoStart", &Sounds::audioPoStart)
            .field("audioPoNear", &Sounds::audioPoNear)
            .field("audioPoFar", &Sounds::audioPoFar)
            .field("maxPitchCoin", &Sounds::maxPitchCoin)
            .field("minPitchCoin", &Sounds::minPitchCoin)
            .field("numChangePith", &Sounds::numChangePith);
    }
};

}  // namespace ModulesGroups
