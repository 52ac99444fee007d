/*
 * Drives the three dialogs that stand between a crash and the end of a run. The offer's state is
 * mesShow together with tunTime against totalTime: StartShowMessage arms it, onPhysicsStep
 * advances it, and both revival paths check it before acting, so an offer that has closed or run
 * out cannot be taken. The time running out and the key dialog end the run through
 * MessageSaveMe::EndRun, while the first-bonus dialog calls game over itself.
 */
#include "run/MessageSaveMe.h"

#include <string>

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/base/log.h"
#include "platform/device/device.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "run/DialogOpening.h"
#include "run/MenuLabel.h"
#include "run/PageMainGame.h"
#include "services/AdsManager.h"

namespace {

void Hide(tl::GameObject& dialog) {
    dialog.setActive(false);
}

// Searches from the main container rather than the whole world; callers must allow for null.
PageMainGame* MainPage() {
    return DialogOpening::FindComponent<PageMainGame>(Modules::containMainGame.get());
}

}  // namespace

// ---- the save-me offer ------------------------------------------------------------------------

void MessageSaveMe::describe(tl::TypeBuilder<MessageSaveMe>& type) {
    using M = MessageSaveMe;
    type.field("iconCooldown", &M::iconCooldown)
        .field("textKey", &M::textKey)
        .field("totalTextKey", &M::totalTextKey)
        .field("timeCooldown", &M::timeCooldown, tl::NumberRange{0, 3600})
        .field("butShareVideo", &M::butShareVideo)
        .field("textSaveMe", &M::textSaveMe)
        .field("textButUpVideo", &M::textButUpVideo)
        .field("mesShow", &M::mesShow)
        .field("totalTime", &M::totalTime)
        .field("tunTime", &M::tunTime)
        .field("stopTimer", &M::stopTimer);
    type.operation("StartShowMessage", &M::StartShowMessage)
        .operation("ButtonSaveMeClick", &M::ButtonSaveMeClick)
        .operation("WatchVediotoContine", &M::WatchVediotoContine)
        .operation("vedioSuccessToContinue", &M::vedioSuccessToContinue)
        .operation("PanelOutsideClick", &M::PanelOutsideClick);
}

void MessageSaveMe::onStart() {
    instance = this;
}

void MessageSaveMe::onDestroy() {
    // A newer offer may have taken the slot since, and its registration must survive the end of an
    // older one.
    if (instance.get() == this)
        instance.reset();
}

void MessageSaveMe::StartShowMessage() {
    const AllLanguages& tables = AllLanguages::get();
    MenuLabel::ApplyFont(textSaveMe, MenuLabel::FontList::A);
    MenuLabel::SetText(textSaveMe, AllLanguages::Text(tables.playSaveMe));
    MenuLabel::ApplyFont(textButUpVideo, MenuLabel::FontList::A);
    MenuLabel::SetText(textButUpVideo, AllLanguages::Text(tables.menuUpVideo));
    MenuLabel::SetText(totalTextKey, std::to_string(Modules::totalKey));
    MenuLabel::SetText(textKey, std::to_string(Modules::PriceSaveMe()));

    totalTime = Modules::SecondsToTimePerFrame(timeCooldown);
    tunTime = 0;
    stopTimer = false;
    mesShow = true;
    ShowFill();
}

void MessageSaveMe::onPhysicsStep() {
    if (!mesShow)
        return;
    // The step that brings tunTime up to totalTime still only redraws; the run ends on the step
    // after. stopTimer holds the count but is not looked at once the time is up.
    if (tunTime < totalTime) {
        if (stopTimer)
            return;
        ++tunTime;
        ShowFill();
        return;
    }
    // Cleared so that this branch runs once per offer and late taps or videos find it closed.
    mesShow = false;
    EndRun();
    Hide(gameObject());
}

void MessageSaveMe::ShowFill() const {
    tl::GameObject* icon = iconCooldown.get();
    auto* fill = icon ? icon->getComponent<tl::UiImage>() : nullptr;
    if (!fill)
        return;
    // With totalTime 150, step 0 shows 1.0, step 75 shows 0.5 and step 150 shows 0. A zero total
    // shows an empty image instead of dividing by zero.
    fill->fillAmount =
        totalTime > 0 ? 1.0f - static_cast<float>(tunTime) / static_cast<float>(totalTime) : 0;
}

void MessageSaveMe::ButtonSaveMeClick() {
    // mesShow too: the dialog stays tappable while it closes, and a second tap would pay again.
    if (!mesShow || tunTime >= totalTime)
        return;
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    // A false result means the revival did not go through, and the key dialog takes over. This
    // offer closes in both cases, so its timer cannot end the run behind that dialog.
    if (!Modules::HandleReborn())
        DialogOpening::OpenDialog(Modules::mesNotEnoughKey, "StartShowMessage");
    Close();
}

void MessageSaveMe::WatchVediotoContine() {
    if (!tl::Device::internetReachable()) {
        AdsManager::ShowToast("please check Internet connection.");
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        tl::Log::warning("No advert coordinator to show a video; the offer counts on");
        return;
    }
    // Set only once a video can be asked for: the early returns above leave the offer counting.
    // ReleaseTimer or vedioSuccessToContinue lets the count go on.
    stopTimer = true;
    ads->ShowRewardedVideo(RewardType::WatchToResume);
}

void MessageSaveMe::vedioSuccessToContinue() {
    stopTimer = false;
    // A video that ends after the offer closed revives nothing.
    if (!mesShow || tunTime >= totalTime)
        return;
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    // Closing first makes mesShow false before the run goes on, so no later physics step can end
    // it.
    Close();
    Modules::Continuegame();
}

void MessageSaveMe::PanelOutsideClick() {
    tl::Log::info("Save-me offer: a tap outside the dialog");
}

void MessageSaveMe::ReleaseTimer() {
    if (MessageSaveMe* offer = instance.get())
        offer->stopTimer = false;
}

void MessageSaveMe::Close() {
    DialogOpening::CloseDialog(ObjectRef(&gameObject()));
    tunTime = 0;
    mesShow = false;
}

void MessageSaveMe::EndRun() {
    if (Modules::bonusFirst >= 1)
        Modules::HandleGameOver();
    else
        Modules::ShowBonusFirst();
}

// ---- the key dialog ---------------------------------------------------------------------------

void MessageBuyKeys::describe(tl::TypeBuilder<MessageBuyKeys>& type) {
    type.operation("StartShowMessage", &MessageBuyKeys::StartShowMessage)
        .operation("ButtonApply", &MessageBuyKeys::ButtonApply)
        .operation("ButtonCancel", &MessageBuyKeys::ButtonCancel);
}

void MessageBuyKeys::StartShowMessage() {
    // Without a page the dialog still opens, with the numbers it had before.
    if (PageMainGame* page = MainPage()) {
        page->UpdateNeedKeys(Modules::PriceSaveMe());
        page->UpdateKeys();
    }
}

// Both buttons hide the dialog at once: a second tap during a close animation would end or
// revive the run twice.
void MessageBuyKeys::ButtonApply() {
    if (Modules::HandleReborn()) {
        Hide(gameObject());
        return;
    }
    // A failed second attempt is not offered another try: the run ends just as with cancel.
    Hide(gameObject());
    MessageSaveMe::EndRun();
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessageBuyKeys::ButtonCancel() {
    Hide(gameObject());
    MessageSaveMe::EndRun();
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

// ---- the first-bonus dialog -------------------------------------------------------------------

void MessageBonusFirst::describe(tl::TypeBuilder<MessageBonusFirst>& type) {
    type.operation("ButtonCloseBox", &MessageBonusFirst::ButtonCloseBox);
}

void MessageBonusFirst::ButtonCloseBox() {
    Hide(gameObject());
    Modules::HandleGameOver();
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}
