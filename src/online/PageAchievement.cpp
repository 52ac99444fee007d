/*
 * Fills the rankings page on opening, then loads its lists in the background. CallStart sets the
 * figures, the runner and the loading indicators, begins the score post and enters PostScoreWorld,
 * which polls statusPost and then starts one GetList routine per list. The tab buttons only switch
 * bodies, except that the world tab may also start its own request. Doubling coins is split in
 * two: DoubleCoins asks for the video, CallReward pays. Leaving activates the next page before
 * this page's container is switched off.
 */
#include "online/PageAchievement.h"

#include <array>

#include "core/Modules.h"
#include "online/CountUpText.h"
#include "online/RankingListView.h"
#include "platform/base/rounding.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "run/DialogOpening.h"
#include "run/MenuActors.h"
#include "run/MenuLabel.h"
#include "runner/HeroController.h"
#include "services/AdsManager.h"

// One server list tab of the page: which list, its template, body, indicator, anchor, the list
// now shown and its avatars.
struct PageAchievement::ListTab {
    ScoreClient::ScoreList list;
    // Pointers to members keep the table free of any page instance; `this->*tab.shown` picks the
    // field of the page that runs the code.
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

// The indicator letters do not follow the tab order: country uses C, world B and multiplayer D,
// while A belongs to the friends tab.
constexpr std::array<Page::ListTab, 3> kListTabs{{
    {List::country, &Page::listTempCountry, &Page::parentListCountry, &Page::panelLoadingC,
     &Page::pointListCountry, &Page::panelTopCountry, &Page::listAvatarCountry},
    {List::world, &Page::listTempWorld, &Page::parentListWorld, &Page::panelLoadingB,
     &Page::pointListWorld, &Page::panelTopWorld, &Page::listAvatarWorld},
    {List::multiplayer, &Page::listTempMultiplayer, &Page::parentListMultiplayer,
     &Page::panelLoadingD, &Page::pointListMultiplayer, &Page::panelTopMultiplayer,
     &Page::listAvatarMultiPlayer},
}};
// These names are bound to table positions, so reordering the rows above means changing the
// indexes here.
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

// The names "BlinkDoubleCoin" and "PostScoreWorld" are repeated as strings in the invoke and
// cancelInvoke calls, so a rename has to change both places.
void PageAchievement::describe(tl::TypeBuilder<PageAchievement>& type) {
    type.field("textKey", &Page::textKey)
        .field("textCoin", &Page::textCoin)
        .field("textHighScore", &Page::textHighScore)
        .field("textHighCoin", &Page::textHighCoin)
        .field("pointShowHero", &Page::pointShowHero)
        .field("scaleShowHero", &Page::scaleShowHero)
        .field("doubleCoin", &Page::doubleCoin)
        .field("textDoubleCoin", &Page::textDoubleCoin)
        .field("colorBlinkCoinA", &Page::colorBlinkCoinA)
        .field("colorBlinkCoinB", &Page::colorBlinkCoinB)
        .field("colorBlinkTextA", &Page::colorBlinkTextA)
        .field("colorBlinkTextB", &Page::colorBlinkTextB)
        .field("listTempFriend", &Page::listTempFriend)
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
        .operation("DoubleCoins", &Page::DoubleCoins)
        .operation("BlinkDoubleCoin", &Page::BlinkDoubleCoin)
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

// A missing container counts as hidden. Rewards, list reads and avatar requests all depend on this
// answer.
bool PageAchievement::Shown() const {
    return Modules::containAchievement && Modules::containAchievement->activeInHierarchy();
}

// ---- opening ----------------------------------------------------------------------------------

void PageAchievement::CallStart() {
    // After a run: that run's score and coins, which a video may double once; from the menu,
    // the totals.
    cancelInvoke("BlinkDoubleCoin");
    // Kept in a local because the shared flag is cleared further down, so that the next opening
    // from the menu shows the totals.
    const bool afterRun = Modules::showScorePlay;
    doublePaid_ = false;
    // Has to come before BlinkDoubleCoin, which switches the button off again when the run brought
    // no coins. The button thus stays usable only after a run with at least one coin.
    SetDoubleCoin(afterRun);
    if (afterRun)
        BlinkDoubleCoin();
    MenuLabel::SetText(textKey, std::to_string(Modules::totalKey));
    MenuLabel::SetText(textCoin, std::to_string(Modules::totalCoin));
    CountUpText::CountOn(textHighScore,
                         tl::roundToInt64(afterRun ? Modules::scorePlayer : Modules::totalScore));
    CountUpText::CountOn(textHighCoin, afterRun ? Modules::coinPlayer : Modules::totalCoin);
    ShowRunner(afterRun);
    Modules::showScorePlay = false;

    // A tab that already holds a list from an earlier opening keeps it on view without an
    // indicator while a fresh answer is on its way.
    for (const ListTab& tab : {kCountryTab, kWorldTab, kMultiplayerTab}) {
        if (!(this->*tab.shown))
            RestartIndicator(this->*tab.loading);
        else
            SetShown(this->*tab.loading, false);
    }
    // The friends tab waits for a login to the social network.
    SetShown(panelFBLogin, true);
    SetShown(panelLoadingA, false);

    // Without this, a retry still pending from an earlier opening would go on beside the new one,
    // and both would start the list requests.
    cancelInvoke("PostScoreWorld");
    if (Shown())
        startRoutine(ScoreClient::ConfirmPost(statusPost, world().time()));
    // Nothing in this class clears statusPost. While it is still true from an earlier opening,
    // this call goes straight to reading the lists; otherwise it only schedules the first retry.
    PostScoreWorld();
}

void PageAchievement::ShowRunner(bool afterRun) {
    if (mainCharacter)
        world().destroy(*mainCharacter);
    // Cleared at once, since the early return below would otherwise leave a reference to the
    // destroyed copy.
    mainCharacter.reset();
    // When the chosen code has no match in the list, the default runner stands in; if that is
    // missing too, the page shows no runner.
    tl::GameObject* runner = MenuActors::FindByCode(Modules::listHeroUse, Modules::codeHeroUse);
    if (!runner)
        runner = MenuActors::FindByCode(Modules::listHeroUse, MenuActors::kDefaultCode);
    const HeroController* hero = runner ? runner->getComponent<HeroController>() : nullptr;
    // After a run the runner stands stunned; from the menu it idles.
    tl::GameObject* shown =
        afterRun && hero && hero->modelIdelStun ? hero->modelIdelStun.get() : runner;
    if (!shown)
        return;
    // Turned half a circle about the vertical axis and placed under the page's container, so it is
    // hidden together with the page.
    tl::GameObject& copy = world().instantiate(*shown, pointShowHero, tl::Quat::euler({0, 180, 0}),
                                               Modules::containAchievement.get());
    copy.transform().setLocalScale(scaleShowHero);
    copy.setActive(true);
    // The stunned model is copied on its own, without the runner around it, so the idle animation
    // starts only if the copied object itself carries a HeroController.
    if (auto* menuHero = copy.getComponent<HeroController>()) {
        menuHero->SetupShowMenu(2);
        menuHero->CallAniMenu(menuHero->aniIdleMenu, 1, true);
    }
    mainCharacter = &copy;
}

// ---- double coins -----------------------------------------------------------------------------

void PageAchievement::SetDoubleCoin(bool usable) {
    if (!doubleCoin)
        return;
    if (auto* button = doubleCoin->getComponent<tl::Button>())
        button->interactable = usable;
    // Switching off restores the A colours, as the last blink may have left the B pair. Switching
    // on leaves the colours to BlinkDoubleCoin.
    if (!usable) {
        if (auto* image = doubleCoin->getComponent<tl::UiImage>())
            image->color = colorBlinkCoinA;
        if (auto* label = textDoubleCoin ? textDoubleCoin->getComponent<tl::Text>() : nullptr)
            label->color = colorBlinkTextA;
    }
}

// Reschedules itself until the run has no coins or someone cancels it: CallStart, CallReward and
// onDisable do.
void PageAchievement::BlinkDoubleCoin() {
    if (Modules::coinPlayer < 1) {
        SetDoubleCoin(false);  // nothing to double
        return;
    }
    if (auto* image = doubleCoin ? doubleCoin->getComponent<tl::UiImage>() : nullptr) {
        // The image's present colour is the only memory of the blink phase. With the default
        // colours, white (A) turns green (B), and on the next call green differs from A and turns
        // white again. Any third colour also goes to A first.
        const bool toB = image->color == colorBlinkCoinA;
        image->color = toB ? colorBlinkCoinB : colorBlinkCoinA;
        if (auto* label = textDoubleCoin ? textDoubleCoin->getComponent<tl::Text>() : nullptr)
            label->color = toB ? colorBlinkTextB : colorBlinkTextA;
    }
    invoke("BlinkDoubleCoin", 0.5f);
}

// Pays nothing itself; the coins are added only when CallReward is told that the reward was
// granted.
void PageAchievement::DoubleCoins() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    Modules::itemBonusViewAds = "DoubleCoins";
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowRewardedVideo(RewardType::Coins);
}

void PageAchievement::CallReward(bool granted) {
    // Paid once per opening, and saved at once so a closed game keeps it.
    if (!granted || !Shown() || doublePaid_)
        return;
    // Set before the coins are added, so a repeated call for the same opening stops at the check
    // above. CallStart clears it.
    doublePaid_ = true;
    Modules::totalCoin += Modules::coinPlayer;
    Modules::SaveCoin();
    MenuLabel::SetText(textCoin, std::to_string(Modules::totalCoin));
    // With 1000 coins in total and 250 from the run, the total becomes 1250 and this label counts
    // to 500. The LL factor widens the product, so doubling 1,500,000,000 does not overflow a
    // 32-bit integer.
    CountUpText::CountOn(textHighCoin, 2LL * Modules::coinPlayer);
    // The blink does not look at doublePaid_, so a pending call would recolour the button that the
    // next line switches off.
    cancelInvoke("BlinkDoubleCoin");
    SetDoubleCoin(false);
    AdsManager::ShowToast("Double reward added successfully.");
}

// ---- tabs -------------------------------------------------------------------------------------

void PageAchievement::ShowTab(const ObjectRef& body) {
    // Bodies are matched by reference, so callers must pass one of the four fields in the loop
    // below; any other object would hide every tab.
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

// No request here: PostScoreWorld reads this list whether or not its tab is open.
void PageAchievement::ButtonTopMultiplayerClick() {
    ShowTab(parentListMultiplayer);
}

void PageAchievement::ButtonLoginFacebook() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    // The controller is reached by component and operation name, so both strings must match what
    // that type registers.
    DialogOpening::CallOnComponent(Modules::facebookController.get(), "FacebookController",
                                   "FBlogin");
}

// ---- leaving ----------------------------------------------------------------------------------

void PageAchievement::Leave(const ObjectRef& page) {
    // Callers go on to start the next page after this returns, when this page's container is
    // already inactive.
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    SetShown(page, true);
    SetShown(Modules::containAchievement, false);
}

void PageAchievement::ButtonPlayClick() {
    // Set before the main game page is activated, so the flag is already in place for whatever
    // runs then.
    Modules::autoTapPlay = true;
    Leave(Modules::containMainGame);
    // A finished game has to be reset before play; in any other state the page is only asked to
    // check for the tap.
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
        // The shop's start operation sits on its child "MainCamera"; without that child the page
        // is shown but not started.
        if (tl::GameObject* shop = Modules::containShopItem->findChild("MainCamera"))
            shop->callOperation("CallStart");
    }
}

// ---- the score server -------------------------------------------------------------------------

void PageAchievement::PostScoreWorld() {
    // Each call either schedules the next one a second later or goes on to the reads, so a single
    // chain of retries is alive per opening.
    if (!statusPost) {
        invoke("PostScoreWorld", 1);
        return;
    }
    if (!Shown())
        return;
    startRoutine(GetList(kCountryTab));
    startRoutine(GetList(kMultiplayerTab));
    // The body's own active flag tells whether the world tab is the chosen one. worldRequested_ is
    // shared with ButtonTopWorldClick, so whichever comes first sends the request.
    if (parentListWorld && parentListWorld->activeSelf() && !worldRequested_) {
        worldRequested_ = true;
        startRoutine(GetList(kWorldTab));
    }
}

// The routine keeps `tab` as a reference across its wait, so it must be an entry of the static
// table, never a temporary or a loop copy.
tl::Routine PageAchievement::GetList(const ListTab& tab) {
    const tl::WebRequest request = ScoreClient::RequestList(tab.list);
    tl::WaitUntil answered =
        ScoreClient::RequestWait([&request] { return request.isDone(); }, world().time(),
                                 Modules::requestTime, Modules::maxTime);
    co_await std::move(answered);
    const std::vector<ScoreClient::RankingRow> rows = ScoreClient::ReadList(request);
    // No rows leaves any list already on screen untouched and runs the indicator again.
    if (rows.empty()) {
        RestartIndicator(this->*tab.loading);
        co_return;
    }
    // The shown list and avatar cache are passed as this page's own fields, which Replace
    // overwrites. Shown() is asked after the wait, so a page hidden meanwhile requests no avatars.
    RankingListView::Replace(*this, this->*tab.listTemplate, this->*tab.body, this->*tab.anchor,
                             rows, this->*tab.shown, this->*tab.avatars, Shown());
    SetShown(this->*tab.loading, false);
}
