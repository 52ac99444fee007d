#pragma once
// The rankings page: the player's country, the world and the multiplayer lists from the score
// server, each in its tab, with a loading indicator until its list arrives. Every opening posts
// the best score; once a post of this page was confirmed, the country and multiplayer lists are
// read (the world list the first time its tab is shown). Rows show rank, name, value and, when
// its picture arrives, the player's avatar.
//
// Hiding the page (its container deactivated) ends its waiting routines and cancels its delayed
// steps; lists already shown stay until a new answer replaces them.

#include <memory>
#include <string_view>

#include "core/ModulesTypes.h"
#include "online/ScoreClient.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class PageAchievement : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "PageAchievement";
    static void describe(tl::TypeBuilder<PageAchievement>& type);

    // The page, from the moment it starts.
    static inline tl::Handle<PageAchievement> instace;

    // ---- editor values: the run, the totals and the runner ------------------------------
    ObjectRef textKey, textCoin, textHighScore, textHighCoin;
    tl::Vec3 pointShowHero{0, 0, 0}, scaleShowHero{1, 1, 1};
    ObjectRef doubleCoin, textDoubleCoin;
    tl::Color colorBlinkCoinA{1, 1, 1, 1}, colorBlinkCoinB{0, 1, 0, 1};
    tl::Color colorBlinkTextA{0, 0, 0, 1}, colorBlinkTextB{1, 1, 1, 1};

    // ---- editor values: lists ---------------------------------------------------------------
    ObjectRef listTempFriend, listTempCountry, listTempWorld, listTempMultiplayer;
    ObjectRef parentListFriend, parentListCountry, parentListWorld, parentListMultiplayer;
    ObjectRef panelFBLogin;
    ObjectRef panelLoadingA, panelLoadingB, panelLoadingC, panelLoadingD;
    tl::Vec3 pointListFriend{0, 0, 0}, pointListCountry{0, 0, 0}, pointListWorld{0, 0, 0},
        pointListMultiplayer{0, 0, 0};

    // ---- state ------------------------------------------------------------------------------
    ObjectRef panelTopCountry, panelTopWorld, panelTopMultiplayer;
    ObjectRef mainCharacter;
    std::shared_ptr<ScoreClient::AvatarCache> listAvatarCountry, listAvatarWorld,
        listAvatarMultiPlayer;
    bool statusPost = false;

    // ---- opening ----------------------------------------------------------------------------
    void CallStart();

    // ---- double coins -----------------------------------------------------------------------
    // Asks for the video that pays the run's coins a second time.
    void DoubleCoins();
    // The video was watched (granted) or not: pays once per opening, saved at once.
    void CallReward(bool granted);
    // Every 0.5 s while a run's coins can be doubled: the button swaps its colours.
    void BlinkDoubleCoin();

    // ---- tabs -------------------------------------------------------------------------------
    void ButtonTopFacebookClick();
    void ButtonTopCountryClick();
    void ButtonTopWorldClick();
    void ButtonTopMultiplayerClick();
    // Starts the social network login of the friends controller.
    void ButtonLoginFacebook();

    // ---- leaving ----------------------------------------------------------------------------
    void ButtonPlayClick();
    void ButtonGoHomeClick();
    void ButtonShopClick();

    // ---- the score server ------------------------------------------------------------------
    // Waits for a confirmed post of this page (again after 1 s), then reads the country and
    // multiplayer lists while the page is shown.
    void PostScoreWorld();

    // One server list tab (the table is in the .cpp).
    struct ListTab;

  protected:
    void onStart() override;
    void onDisable() override;

  private:
    tl::Routine GetList(const ListTab& tab);
    void ShowTab(const ObjectRef& body);
    // Shows `page` in place of this page.
    void Leave(const ObjectRef& page);
    bool Shown() const;
    void ShowRunner(bool afterRun);
    void SetDoubleCoin(bool usable);

    bool doublePaid_ = false;

    bool worldRequested_ = false;
};
