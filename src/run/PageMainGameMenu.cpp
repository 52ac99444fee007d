// The menu's buttons, the dialogs the page opens, and the check that no dialog is open.

#include <array>

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/base/log.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "run/DialogOpening.h"
#include "run/PageMainGame.h"

namespace {

// The dialogs whose being open stops the back key and the rating offer, in checking order.
constexpr std::array kMessageBoxes{
    &PageMainGame::mesSetting,       &PageMainGame::mesPauseGame,  &PageMainGame::mesSaveMeBox,
    &PageMainGame::mesNotEnoughKey,  &PageMainGame::getSkisBox,    &PageMainGame::getKeysBox,
    &PageMainGame::missionsBox,      &PageMainGame::challengeBox,  &PageMainGame::listLanguageBox,
    &PageMainGame::mesCountTime,     &PageMainGame::rateBox,       &PageMainGame::shareFBBox,
    &PageMainGame::inviteFBBox,      &PageMainGame::networkBox,    &PageMainGame::roomBox,
    &PageMainGame::findOpponentsBox, &PageMainGame::bonusFirstBox, &PageMainGame::resultOnlineBox,
};

void ButtonSound() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

}  // namespace

// Applies each listed member pointer to this page and stops at the first open dialog, so true
// means that every box in kMessageBoxes is closed. A new dialog holds back the callers of this
// check only once it is added to that table.
bool PageMainGame::CheckNoMessageShow() const {
    for (const auto box : kMessageBoxes) {
        if (DialogOpening::IsOpen(this->*box))
            return false;
    }
    return true;
}

// Unlike the menu buttons further down, this one and the pause button play no click sound here.
void PageMainGame::ButtonRateClick() {
    DialogOpening::OpenDialog(rateBox, "StartShowMessage");
}

void PageMainGame::ButtonPauseGameClick() {
    if (Modules::startViewOnline)
        return;  // an online race cannot be paused
    DialogOpening::OpenDialog(mesPauseGame, "ShowMessageBox");
}

// ---- pages ------------------------------------------------------------------------------------

void PageMainGame::OpenPage(const ObjectRef& pageRoot) {
    // The sound comes before the check, so a button whose page is not set still clicks.
    ButtonSound();
    // Leaving here keeps the main page on screen. If it were hidden first, a missing page would
    // leave the player with neither of the two.
    if (!pageRoot)
        return;
    if (containMainGame)
        containMainGame->setActive(false);
    // The page is made active before its start operation is called, so CallStart finds its object
    // already switched on.
    pageRoot->setActive(true);
    // The start call goes to the child named "MainCamera", not to the page root. A page without
    // such a child is still shown, just without the call.
    if (tl::GameObject* page = pageRoot->findChild("MainCamera"))
        page->callOperation("CallStart");
}

void PageMainGame::ButtonRankingClick() {
    OpenPage(containAchievement);
}
void PageMainGame::ButtonHeroClick() {
    OpenPage(containHeroConstruct);
}
void PageMainGame::ButtonShopClick() {
    OpenPage(containShopItem);
}

// ---- dialogs ----------------------------------------------------------------------------------

void PageMainGame::ButtonOnlineClick() {
    ButtonSound();
    DialogOpening::OpenDialog(findOpponentsBox, "CallStart");
}

void PageMainGame::ButtonSettingClick() {
    ButtonSound();
    DialogOpening::OpenDialog(mesSetting, "StartShowMessage");
}

void PageMainGame::ButtonSkisMenuClick() {
    ButtonSound();
    DialogOpening::OpenDialog(getSkisBox, "ShowMessageBox");
}

void PageMainGame::ButtonKeyMenuClick() {
    ButtonSound();
    DialogOpening::OpenDialog(getKeysBox, "ShowMessageBox");
}

void PageMainGame::ButtonSocilaMediaClick() {
    ButtonSound();
    DialogOpening::OpenDialog(socialMediabox, "ShowMessageBox");
}

void PageMainGame::ButtonMissionsClick() {
    ButtonSound();
    // The controller is looked up on this page's own object, not on the dialog, and is told to
    // update its language before the dialog opens.
    DialogOpening::CallOnComponent(&gameObject(), "MissionsController", "UpdateLanguage");
    DialogOpening::OpenDialog(missionsBox);
}

void PageMainGame::ButtonChallengeClick() {
    ButtonSound();
    DialogOpening::CallOnComponent(&gameObject(), "ChallengeController", "UpdateLanguage");
    DialogOpening::OpenDialog(challengeBox);
}

void PageMainGame::ButtonShareFacebook() {
    ButtonSound();
    // When this check holds, the share starts at once; otherwise the share dialog comes first.
    if (Modules::CheckReceivedFB())
        Modules::ClickShareFB();
    else
        DialogOpening::OpenDialog(shareFBBox, "StartShowMessage");
}

void PageMainGame::ButtonInviteFacebook() {
    ButtonSound();
    // With one invite coin left the dialog still opens; at zero the button ends in the log line
    // below and no dialog appears.
    if (Modules::coinMaxInvite > 0) {
        DialogOpening::OpenDialog(inviteFBBox, "StartShowMessage");
        return;
    }
    // Without invite coins left the request goes straight to the social network, with no
    // reward; the network offers no friend requests yet, so nothing is sent.
    const AllLanguages& tables = AllLanguages::get();
    tl::Log::info(
        "Friend requests are not available: " + AllLanguages::Text(tables.menuTitleInvite) + " / " +
        AllLanguages::Text(tables.menuMessageInvite));
}

void PageMainGame::Showleadeboard() {
    ButtonSound();
    tl::Component* signIn = DialogOpening::FindComponent(world(), "GamesServiceHandler");
    // A false result ends only in a log line, so the player hears the click and sees no message
    // from here.
    if (!DialogOpening::CallOnComponent(signIn, "ShowLeaderBoard"))
        tl::Log::info("No games service: the leaderboard cannot be shown");
}
