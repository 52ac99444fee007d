#include "online/PageAchievement.h"

#include <array>

#include "core/Modules.h"
#include "online/RankingListView.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "run/DialogOpening.h"

// One server list tab of the page: which list, its template, body, indicator, anchor, the list
// now shown and its avatars.
struct PageAchievement::ListTab {
    ScoreClient::ScoreList list;
    ObjectRef PageAchievement::*listTemplate;
    ObjectRef PageAchievement::*body;
    ObjectRef PageAchievement::*loading;
    tl::Vec3 PageAchievement::*anchor;
    ObjectRef PageAchievement::*shown;
    std::shared_ptr<ScoreClient::AvatarCache> PageAchievement::*avatars;
};

namespace {

using List = ScoreClient::ScoreList;
using Page = PageAchievement;

constexpr std::array<Page::ListTab, 3> kListTabs{{
    {List::country, &Page::listTempCountry, &Page::parentListCountry, &Page::panelLoadingC,
     &Page::pointListCountry, &Page::panelTopCountry, &Page::listAvatarCountry},
    {List::world, &Page::listTempWorld, &Page::parentListWorld, &Page::panelLoadingB,
     &Page::pointListWorld, &Page::panelTopWorld, &Page::listAvatarWorld},
    {List::multiplayer, &Page::listTempMultiplayer, &Page::parentListMultiplayer,
     &Page::panelLoadingD, &Page::pointListMultiplayer, &Page::panelTopMultiplayer,
     &Page::listAvatarMultiPlayer},
}};
const Page::ListTab& kCountryTab = kListTabs[0];
const Page::ListTab& kWorldTab = kListTabs[1];
const Page::ListTab& kMultiplayerTab = kListTabs[2];

void SetShown(const ObjectRef& object, bool shown) {
    if (object)
        object->setActive(shown);
}

// Shows a loading indicator from the start of its animation.
void RestartIndicator(const ObjectRef& indicator) {
    SetShown(indicator, false);
    SetShown(indicator, true);
}

}  // namespace

void PageAchievement::describe(tl::TypeBuilder<PageAchievement>& type) {
    type.field("listTempFriend", &Page::listTempFriend)
        .field("listTempCountry", &Page::listTempCountry)
        .field("listTempWorld", &Page::listTempWorld)
        .field("listTempMultiplayer", &Page::listTempMultiplayer)
        .field("parentListFriend", &Page::parentListFriend)
        .field("parentListCountry", &Page::parentListCountry)
        .field("parentListWorld", &Page::parentListWorld)
        .field("parentListMultiplayer", &Page::parentListMultiplayer)
        .field("panelFBLogin", &Page::panelFBLogin)
        .field("panelLoadingA", &Page::panelLoadingA)
        .field("panelLoadingB", &Page::panelLoadingB)
        .field("panelLoadingC", &Page::panelLoadingC)
        .field("panelLoadingD", &Page::panelLoadingD)
        .field("pointListFriend", &Page::pointListFriend)
        .field("pointListCountry", &Page::pointListCountry)
        .field("pointListWorld", &Page::pointListWorld)
        .field("pointListMultiplayer", &Page::pointListMultiplayer)
        .operation("CallStart", &Page::CallStart)
        .operation("ButtonTopFacebookClick", &Page::ButtonTopFacebookClick)
        .operation("ButtonTopCountryClick", &Page::ButtonTopCountryClick)
        .operation("ButtonTopWorldClick", &Page::ButtonTopWorldClick)
        .operation("ButtonTopMultiplayerClick", &Page::ButtonTopMultiplayerClick)
        .operation("ButtonLoginFacebook", &Page::ButtonLoginFacebook)
        .operation("ButtonPlayClick", &Page::ButtonPlayClick)
        .operation("ButtonGoHomeClick", &Page::ButtonGoHomeClick)
        .operation("ButtonShopClick", &Page::ButtonShopClick)
        .operation("PostScoreWorld", &Page::PostScoreWorld);
}

void PageAchievement::onStart() {
    instace = this;
}

void PageAchievement::onDisable() {
    // Hidden: the post wait and every other delayed step stop with the routines.
    cancelInvoke();
}

bool PageAchievement::Shown() const {
    return Modules::containAchievement && Modules::containAchievement->activeInHierarchy();
}

// ---- opening ----------------------------------------------------------------------------------

void PageAchievement::CallStart() {
    Modules::showScorePlay = false;
    for (const ListTab& tab : {kCountryTab, kWorldTab, kMultiplayerTab}) {
        if (!(this->*tab.shown))
            RestartIndicator(this->*tab.loading);
        else
            SetShown(this->*tab.loading, false);
    }
    // The friends tab waits for a login to the social network.
    SetShown(panelFBLogin, true);
    SetShown(panelLoadingA, false);

    cancelInvoke("PostScoreWorld");
    if (Shown())
        startRoutine(ScoreClient::ConfirmPost(statusPost, world().time()));
    PostScoreWorld();
}

// ---- tabs -------------------------------------------------------------------------------------

void PageAchievement::ShowTab(const ObjectRef& body) {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    for (const ObjectRef* tab :
         {&parentListFriend, &parentListCountry, &parentListWorld, &parentListMultiplayer}) {
        SetShown(*tab, *tab == body);
    }
}

void PageAchievement::ButtonTopFacebookClick() {
    ShowTab(parentListFriend);
}

void PageAchievement::ButtonTopCountryClick() {
    ShowTab(parentListCountry);
}

void PageAchievement::ButtonTopWorldClick() {
    ShowTab(parentListWorld);
    // The world list is read the first time its tab is shown.
    if (!worldRequested_ && statusPost) {
        worldRequested_ = true;
        startRoutine(GetList(kWorldTab));
    }
}

void PageAchievement::ButtonTopMultiplayerClick() {
    ShowTab(parentListMultiplayer);
}

void PageAchievement::ButtonLoginFacebook() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    DialogOpening::CallOnComponent(Modules::facebookController.get(), "FacebookController",
                                   "FBlogin");
}

// ---- leaving ----------------------------------------------------------------------------------

void PageAchievement::Leave(const ObjectRef& page) {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    SetShown(page, true);
    SetShown(Modules::containAchievement, false);
}

void PageAchievement::ButtonPlayClick() {
    Modules::autoTapPlay = true;
    Leave(Modules::containMainGame);
    DialogOpening::CallOnComponent(
        Modules::containMainGame.get(), "PageMainGame",
        Modules::statusGame == StatusGame::over ? "ResetGame" : "CheckTapNow");
}

void PageAchievement::ButtonGoHomeClick() {
    Leave(Modules::containMainGame);
    DialogOpening::CallOnComponent(Modules::containMainGame.get(), "PageMainGame", "ResetGame");
}

void PageAchievement::ButtonShopClick() {
    Leave(Modules::containShopItem);
    if (Modules::containShopItem) {
        if (tl::GameObject* shop = Modules::containShopItem->findChild("MainCamera"))
            shop->callOperation("CallStart");
    }
}

// ---- the score server -------------------------------------------------------------------------

void PageAchievement::PostScoreWorld() {
    if (!statusPost) {
        invoke("PostScoreWorld", 1);
        return;
    }
    if (!Shown())
        return;
    startRoutine(GetList(kCountryTab));
    startRoutine(GetList(kMultiplayerTab));
    if (parentListWorld && parentListWorld->activeSelf() && !worldRequested_) {
        worldRequested_ = true;
        startRoutine(GetList(kWorldTab));
    }
}

tl::Routine PageAchievement::GetList(const ListTab& tab) {
    const tl::WebRequest request = ScoreClient::RequestList(tab.list);
    tl::WaitUntil answered =
        ScoreClient::RequestWait([&request] { return request.isDone(); }, world().time(),
                                 Modules::requestTime, Modules::maxTime);
    co_await std::move(answered);
    const std::vector<ScoreClient::RankingRow> rows = ScoreClient::ReadList(request);
    if (rows.empty()) {
        RestartIndicator(this->*tab.loading);
        co_return;
    }
    RankingListView::Replace(*this, this->*tab.listTemplate, this->*tab.body, this->*tab.anchor,
                             rows, this->*tab.shown, this->*tab.avatars, Shown());
    SetShown(this->*tab.loading, false);
}
