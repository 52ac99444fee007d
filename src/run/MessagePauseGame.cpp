/*
 * Freezes the run while the dialog is open and leads out of it in one of two ways. ShowMessageBox
 * refreshes the labels and sets the time scale to 0. From there ButtonCloseClick hands over to the
 * countdown, which sets the scale back to 1 at its end, while ButtonHomeClick restores the scale
 * itself, adds the run's results to the saved totals and resets the page. The back key takes the
 * same path as the close button.
 */
#include "run/MessagePauseGame.h"

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/input/input_system.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "run/DialogOpening.h"
#include "run/MenuLabel.h"
#include "run/MessageTimeCount.h"
#include "run/PageMainGame.h"

void MessagePauseGame::describe(tl::TypeBuilder<MessagePauseGame>& type) {
    type.field("countTimeResume", &MessagePauseGame::countTimeResume)
        .field("effectCount", &MessagePauseGame::effectCount)
        .field("butShareVideo", &MessagePauseGame::butShareVideo)
        .field("textSetting", &MessagePauseGame::textSetting)
        .field("textGoHome", &MessagePauseGame::textGoHome)
        .field("textButUpVideo", &MessagePauseGame::textButUpVideo);
    type.operation("ShowMessageBox", &MessagePauseGame::ShowMessageBox)
        .operation("UpdateLanguages", &MessagePauseGame::UpdateLanguages)
        .operation("ButtonCloseClick", &MessagePauseGame::ButtonCloseClick)
        .operation("ButtonHomeClick", &MessagePauseGame::ButtonHomeClick);
}

void MessagePauseGame::ShowMessageBox() {
    UpdateLanguages();
    world().time().timeScale = 0;
}

void MessagePauseGame::UpdateLanguages() {
    const AllLanguages& tables = AllLanguages::get();
    const struct {
        const ObjectRef& label;
        const AllLanguages::Texts& key;
    } labels[] = {{textSetting, tables.playSetting},
                  {textGoHome, tables.playGoHome},
                  {textButUpVideo, tables.menuUpVideo}};
    for (const auto& entry : labels) {
        MenuLabel::ApplyFont(entry.label, MenuLabel::FontList::A);
        MenuLabel::SetText(entry.label, AllLanguages::Text(entry.key));
    }
}

void MessagePauseGame::ButtonCloseClick() {
    DialogOpening::CloseDialog(ObjectRef(&gameObject()));
    MessageTimeCount* countdown =
        countTimeResume ? countTimeResume->getComponent<MessageTimeCount>() : nullptr;
    if (countdown) {
        // Must be set before StartCount, which restarts the clock at once and hides the countdown
        // when it has no number template.
        countdown->effectTimeShow = effectCount;
        DialogOpening::OpenDialog(countTimeResume);
        countdown->StartCount();
    } else {
        world().time().timeScale = 1;
    }
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessagePauseGame::ButtonHomeClick() {
    Modules::CheckShowAds();
    // No countdown runs on this path, so the scale is restored here; at 0 PageMainGame::onFrame
    // would return before its work.
    world().time().timeScale = 1;
    Modules::UpdateIndexRunTerrain();
    // The score is a best, replaced only when beaten, while coins add up: 50 owned and 30
    // collected give 80.
    if (Modules::scorePlayer > Modules::totalScore) {
        Modules::totalScore = Modules::scorePlayer;
        Modules::SaveScore();
    }
    Modules::totalCoin += Modules::coinPlayer;
    Modules::SaveCoin();
    gameObject().setActive(false);
    // Clears a pending automatic play, or ResetGame would, through CheckTapNow, start a new run
    // instead of stopping at the menu.
    Modules::autoTapPlay = false;
    if (auto* page = dynamic_cast<PageMainGame*>(
            DialogOpening::FindComponent(world(), PageMainGame::kTypeName)))
        page->ResetGame();
}

void MessagePauseGame::onEnable() {
    openedFrame_ = world().time().frameCount;
}

void MessagePauseGame::onFrame() {
    const auto* input = world().system<tl::InputSystem>();
    if (input && input->backPressed() && world().time().frameCount != openedFrame_)
        ButtonCloseClick();
}
