#pragma once
// The built-in translation tables: the eleven languages (names, two-letter codes, whether each
// is offered, flags and the two fonts of each) and every text key of the game in all of them.
// The text of key K in the current language is entry Modules::indexLanguage of K.
//
// The tables come from one content file (texts/AllLanguages.json). They are read once, on
// first use or by an explicit load at start-up, and do not change afterwards except for the
// flags and fonts, which the resource holder hands over once at start-up.

#include <array>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ModulesTypes.h"

class AllLanguages {
  public:
    static constexpr int kLanguageCount = 11;
    // One text in every language, in language order.
    using Texts = std::array<std::string, kLanguageCount>;
    // A key with one text per described thing (a runner, a hoverboard, a prize).
    using TextList = std::vector<Texts>;

    // ---- loading ----------------------------------------------------------------------------
    // Reads the tables from `file`; a missing or malformed key or language is a ContentError
    // naming the file and the field, and leaves the tables in use untouched.
    static void load(const std::filesystem::path& file);
    // The tables, read from defaultFile() on first use.
    static const AllLanguages& get();
    // texts/AllLanguages.json under $TRAMLOOP_CONTENT, else under the source tree's content.
    static std::filesystem::path defaultFile();

    // ---- start-up hand-over -----------------------------------------------------------------
    static void SetResources(std::vector<Picture> icons, std::vector<std::string> fontsA,
                             std::vector<std::string> fontsB);

    // ---- lookups in the current language ----------------------------------------------------
    // Entry Modules::indexLanguage of `entry`; English for an index outside the table.
    static const std::string& Text(const Texts& entry);
    // The first or second font of language `index`; kDefaultFont when the list has no such
    // entry (the font lists are content and may be shorter than the language list).
    static const std::string& FontA(int index);
    static const std::string& FontB(int index);
    // Index of a two-letter code in listLangShort; -1 when it is not listed.
    static int IndexOfShort(std::string_view code);
    static const std::string kDefaultFont;

    // ---- the key table ----------------------------------------------------------------------
    // Every text key by its content name, in declaration order; list keys with their length.
    struct PlainKey {
        std::string_view name;
        Texts AllLanguages::*member;
    };
    struct ListKey {
        std::string_view name;
        TextList AllLanguages::*member;
        std::size_t count;
    };
    static std::span<const PlainKey> plainKeys();
    static std::span<const ListKey> listKeys();

    // ---- the languages ----------------------------------------------------------------------
    std::string gameName;
    std::vector<Picture> listIconLang;
    std::vector<std::string> listFontLangA;
    std::vector<std::string> listFontLangB;
    std::vector<bool> listSupport;
    std::vector<std::string> listLanguage;
    std::vector<std::string> listLangShort;

    // ---- menus and dialogs ------------------------------------------------------------------
    Texts menuWaitMoment, menuTapToPlay, menuGetFree, menuOn, menuOff, menuLow, menuMedium,
        menuHigh, menuFriend, menuCountry, menuApply, menuCancel, menuUpVideo, menuMissions,
        menuChallenge, menuTitleMissions, menuTitleChallenge, menuNoMissions, menuNoChallenge,
        menuNoteMissions, menuNoteChallenge, menuTopRun, menuHero, menuShop, menuOnline, menuPlay,
        menuGetHoverboard, menuGetKeys, freeCoins, likeAndEarn, followandEarn, subscribandEarn,
        sign_in, sign_out, leaderBoard, menuShare, menuButtonShare, menuNoteShare, menuInvite,
        menuButtonInvite, menuNoteInvite, menuFindOpponents, menuRate, menuButtonRate, menuNoteRate,
        menuNoteHoverboard, menuNoteKeys, menuPleaseWait, menuClickView, menuSetting, menuLanguage,
        menuBGMusic, menuActionSound, menuLevelEffect, menuSkyEffect, menuSensitivity,
        menuSpeedJump, menuCompititor, menuCurvedWorld, menuPrivacyPolicy, menuQuitGame,
        menuInforDetail, menuInforStart, menuInforEnd, menuMessageInvite, menuTitleInvite;
    // Titles and notes of the scene that the tables above do not give.
    Texts menuNoteNetwork, playPause;

    // ---- the run ----------------------------------------------------------------------------
    Texts playBonus, playRoad, playWinTop, playLoseTop, playWinDown, playLoseDown, playYouWin,
        playYouLose, playCoins, playWinXTimes, playBonusTitle, playBonusButton, playBonusContent,
        playHighScore, playSwipeLeft, playSwipeRight, playSwipeUp, playSwipeDown, playUseHoverboard,
        playUseHoverbike, playBeginMove, playSaveMe, playSetting, playGoHome, playStartIn,
        playKeyNeed;

    // ---- runners and hoverboards page -------------------------------------------------------
    Texts heroCharacters, heroHoverboard, heroNotEnough, heroSelected, heroUnlocked;
    TextList heroInfoHero;        // by the runner's noteHero
    TextList heroInfoHoverboard;  // by the hoverboard's noteSkis

    // ---- rankings ---------------------------------------------------------------------------
    Texts topScore, topNoName, topDoubleCoin, topLoading, topTopFriend, topTopCountry, topTopWorld,
        topTopMultiplayer, topLoginFacebook, topNoteGetStart, topNoteGetEnd;

    // ---- shop -------------------------------------------------------------------------------
    Texts shopButtonBuy, shopBuyItem, shopUpgrades, shopSingleUse, shopTotal, shopUseRight,
        shopNotEnough, shopMaxLevel, shopMaxNumber, shopHoverboard, shopChestBox, shopHeadStart,
        shopScoreBooster, shopJetpack, shopSneaker, shopCoinMagnet, shop2xMultiplier, shopHoverbike,
        shopDetailUpgrades, shopDetailHoverboard, shopDetailChestbox, shopDetailHeadstart,
        shopDetailScoreBooster;

    // ---- result and prize pages -------------------------------------------------------------
    Texts otherNewHighScore, otherTapContinue, otherTapOpen;
    TextList otherNameItemBonus;  // by the mystery-box prize
    TextList otherInfoItemBonus;  // by the mystery-box prize

    // ---- notices of watched videos ---------------------------------------------------------
    Texts adsAddedHoverboard, adsAddedKey;

    // ---- reminders --------------------------------------------------------------------------
    Texts notifiTitle, notifiContent;

    // ---- the saved progress -----------------------------------------------------------------
    Texts progressNotSaved;  // a toast when the store cannot keep what is written
};
