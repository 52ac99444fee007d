/*
 * Runs a timed reward dialog from opening to claim. ShowMessageBox sets the texts and starts a
 * repeating tick, and UpdateTime compares the stored moment with the device clock to set
 * allowClick, the prompt, the button tint and the bar. ButtonViewAdsClick goes by the allowClick
 * of the last tick, restarts the wait and asks for the video, while ButtonCloseClick stops the
 * tick. Both concrete timers run this same code and pass in a different rule.
 */
#include "progression/CooldownTimer.h"

#include <algorithm>
#include <string>

#include "core/Modules.h"
#include "platform/base/log.h"
#include "platform/device/device.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "run/DialogOpening.h"
#include "run/MenuLabel.h"

namespace {

// A timer holds a reference to its rule, not a copy, so the rules sit at namespace scope to
// outlast the components. The count is a function so that the total is read at the time of the
// call.
const CooldownRule kKeyRule{"GetKey",
                            RewardType::keys,
                            "Key",
                            []() -> int& { return Modules::totalKey; },
                            &AllLanguages::menuGetKeys,
                            &AllLanguages::menuNoteKeys};

const CooldownRule kSkisRule{"GetSkis",
                             RewardType::skis,
                             "Skis",
                             []() -> int& { return Modules::totalSkis; },
                             &AllLanguages::menuGetHoverboard,
                             &AllLanguages::menuNoteHoverboard};

// Must stay equal to the operation name registered in describeTimer, because the repeating call is
// started and cancelled by name.
constexpr const char* kUpdateTime = "UpdateTime";
constexpr float kTickSeconds = 1.0f;

// Tints of the video button: greyed while the bar fills, so it does not look ready.
constexpr tl::Color kButtonReady{1, 1, 1, 1};
constexpr tl::Color kButtonWaiting{0.62f, 0.62f, 0.62f, 1};

tl::UiImage* ImageOn(const ObjectRef& object) {
    return object ? object->getComponent<tl::UiImage>() : nullptr;
}

}  // namespace

// The fields belong to the base class but are registered on each concrete type's own builder,
// hence the template. Its body is in this source file, so the describe functions that call it have
// to stay here too.
template <class T>
void CooldownTimer::describeTimer(tl::TypeBuilder<T>& type) {
    type.field("secondsCooldown", &CooldownTimer::secondsCooldown)
        .field("runProgress", &CooldownTimer::runProgress)
        .field("textNumMenu", &CooldownTimer::textNumMenu)
        .field("messageBox", &CooldownTimer::messageBox)
        .field("allowClick", &CooldownTimer::allowClick)
        .field("textTitle", &CooldownTimer::textTitle)
        .field("textInfo", &CooldownTimer::textInfo)
        .field("textStatus", &CooldownTimer::textStatus);
    type.operation("ShowMessageBox", &CooldownTimer::ShowMessageBox)
        .operation("UpdateTime", &CooldownTimer::UpdateTime)
        .operation("ButtonViewAdsClick", &CooldownTimer::ButtonViewAdsClick)
        .operation("ButtonCloseClick", &CooldownTimer::ButtonCloseClick);
}

CooldownKey::CooldownKey() : CooldownTimer(kKeyRule) {}
void CooldownKey::describe(tl::TypeBuilder<CooldownKey>& type) {
    describeTimer(type);
}

CooldownSkis::CooldownSkis() : CooldownTimer(kSkisRule) {}
void CooldownSkis::describe(tl::TypeBuilder<CooldownSkis>& type) {
    describeTimer(type);
}

// ---- opening and the tick ---------------------------------------------------------------------

void CooldownTimer::ShowMessageBox() {
    const AllLanguages& tables = AllLanguages::get();
    MenuLabel::SetFont(textTitle, AllLanguages::FontA(Modules::indexLanguage));
    MenuLabel::SetText(textTitle, AllLanguages::Text(tables.*rule_.title));
    MenuLabel::SetFont(textInfo, AllLanguages::FontB(Modules::indexLanguage));
    MenuLabel::SetText(textInfo, AllLanguages::Text(tables.*rule_.info));
    MenuLabel::SetFont(textStatus, AllLanguages::FontA(Modules::indexLanguage));
    // A provisional prompt, judged by the fill the bar was left with. The first tick, asked for
    // with no delay, replaces it with one based on the clock.
    SetStatus(BarFill() >= 1 ? &AllLanguages::menuClickView : &AllLanguages::menuPleaseWait);
    // Drops a tick still running from an earlier opening, so that opening twice does not leave two
    // of them.
    cancelInvoke(kUpdateTime);
    invokeRepeating(kUpdateTime, 0, kTickSeconds);
}

double CooldownTimer::SecondsWaited() const {
    const std::string name(rule_.storedMoment);
    return tl::secondsBetween(Modules::LoadOldDateTime(name), tl::Device::now());
}

void CooldownTimer::UpdateTime() {
    const double elapsed = SecondsWaited();
    if (elapsed < 0) {
        // The device clock went back: the wait starts again from now.
        Modules::SaveNewDateTime(std::string(rule_.storedMoment));
        MenuLabel::SetText(textNumMenu, std::to_string(rule_.count()));
        // Closing also cancels the tick, so the bar and allowClick keep their last values until
        // the dialog is opened again.
        ButtonCloseClick();
        return;
    }
    // A cooldown of no length is always over.
    const double ratio = secondsCooldown > 0 ? elapsed / secondsCooldown : 1;
    // With a cooldown of 15 seconds, 6 seconds waited give a ratio of 0.4: no click, a grey button
    // and a bar at 0.4. From 15 seconds on the click is allowed and the bar is set to exactly 1.
    allowClick = ratio >= 1;
    SetStatus(allowClick ? &AllLanguages::menuClickView : &AllLanguages::menuPleaseWait);
    SetBarFill(allowClick ? 1 : static_cast<float>(ratio));
}

// ---- buttons ----------------------------------------------------------------------------------

void CooldownTimer::ButtonViewAdsClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (!allowClick)
        return;
    // The wait starts again now, whether or not the video is then shown or watched.
    Modules::SaveNewDateTime(std::string(rule_.storedMoment));
    // Set before the video is asked for, so the purpose is already in place when the coordinator
    // takes over.
    Modules::itemBonusViewAds = std::string(rule_.itemBonusViewAds);
    tl::Log::info("vedio add ");
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowRewardedVideo(rule_.reward);
    else
        tl::Log::warning("No advert coordinator: the video cannot be asked for");
}

void CooldownTimer::ButtonCloseClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    cancelInvoke(kUpdateTime);
    DialogOpening::CloseDialog(messageBox);
}

// ---- the bar and the prompt -------------------------------------------------------------------

float CooldownTimer::BarFill() const {
    // A missing bar reads as empty, which makes ShowMessageBox begin with the waiting prompt.
    const tl::UiImage* bar = ImageOn(runProgress);
    return bar ? bar->fillAmount : 0;
}

void CooldownTimer::SetBarFill(float fill) const {
    if (tl::UiImage* bar = ImageOn(runProgress))
        bar->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

// The argument names a text in the tables, not its wording. The tint below can therefore be chosen
// by comparing which text was passed, whatever the language.
void CooldownTimer::SetStatus(AllLanguages::Texts AllLanguages::*text) const {
    MenuLabel::SetText(textStatus, AllLanguages::Text(AllLanguages::get().*text));
    // The prompt sits on the video button.
    tl::GameObject* button = textStatus ? textStatus->parent() : nullptr;
    if (auto* view = button ? button->getComponent<tl::Button>() : nullptr)
        view->normalColor = text == &AllLanguages::menuClickView ? kButtonReady : kButtonWaiting;
}
