/*
 * Drives a goal dialog through three states: nothing to offer, a goal on offer, and a goal in
 * progress. StartShowMessage picks the state from the saved record or starts Fetch, whose answer
 * is either shown as an offer or treated as a failure. The button then takes the offer through
 * GetNewGoal, drops the goal and fetches again, or closes. The record strings and flags live
 * outside the dialog and are reached through goal_, so changes here are seen by the other users of
 * that state.
 */
#include "progression/GoalDialog.h"

#include "core/Modules.h"
#include "online/ScoreClient.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/web/web_client.h"
#include "run/DialogOpening.h"
#include "run/MenuLabel.h"

namespace {

void SetShown(const ObjectRef& object, bool shown) {
    if (object)
        object->setActive(shown);
}

}  // namespace

// ---- texts ----------------------------------------------------------------------------------

void GoalDialog::UpdateLanguage() {
    const AllLanguages& tables = AllLanguages::get();
    const int language = Modules::indexLanguage;
    const struct {
        const ObjectRef& label;
        const AllLanguages::Texts& text;
        const std::string& font;
    } labels[] = {
        {textTitle, tables.*goal_.title, AllLanguages::FontA(language)},
        {textInfo, tables.*goal_.info, AllLanguages::FontB(language)},
        {textNote, tables.*goal_.note, AllLanguages::FontB(language)},
        {textNoContent, tables.*goal_.noContent, AllLanguages::FontA(language)},
        {textApplyCancel, offersCancel_ ? tables.menuCancel : tables.menuApply,
         AllLanguages::FontA(language)},
    };
    for (const auto& entry : labels) {
        MenuLabel::SetFont(entry.label, entry.font);
        MenuLabel::SetText(entry.label, AllLanguages::Text(entry.text));
    }
}

// Flag, caption and tint change together here; the click handler trusts only the flag.
void GoalDialog::SetButton(bool cancel) {
    offersCancel_ = cancel;
    const AllLanguages& tables = AllLanguages::get();
    MenuLabel::SetText(textApplyCancel,
                       AllLanguages::Text(cancel ? tables.menuCancel : tables.menuApply));
    if (imageButApplyCancel) {
        if (auto* image = imageButApplyCancel->getComponent<tl::UiImage>())
            image->color = cancel ? colorCancel : colorApply;
    }
}

// ---- the menu -------------------------------------------------------------------------------

void GoalDialog::HandleFailLoad() {
    SetButton(false);
    SetShown(textNoContent, true);
    SetShown(parentContent, false);
}

void GoalDialog::ShowContent(const std::string& record) {
    SetShown(textNoContent, false);
    SetShown(parentContent, true);
    SetValueContent(record);
}

void GoalDialog::StartShowMessage(std::string_view updateLanguages) {
    if (updateLanguages == "true")
        UpdateLanguage();
    // Starts from the empty state, which stays up while a fetch is pending, so a click in that
    // time closes the dialog.
    HandleFailLoad();
    if (goal_.inProgress.empty()) {
        GetValueGoal();
        return;
    }
    // A goal is already in progress, so a waiting request to take the next one automatically is
    // dropped.
    goal_.autoGet = false;
    ShowContent(goal_.inProgress);
    SetButton(true);
    goal_.reset();
}

void GoalDialog::GetValueGoal() {
    // Raising the number makes a fetch still under way see a mismatch when it resumes, and it ends
    // without touching the dialog.
    startRoutine(Fetch(++generation_));
}

tl::Routine GoalDialog::Fetch(std::uint64_t generation) {
    const tl::WebRequest request =
        tl::WebClient::current().post(goal_.link, {{"table", goal_.table}});
    // The lambda refers to the local request, which stays alive across the wait because it is kept
    // in the coroutine's frame.
    tl::WaitUntil answered = ScoreClient::RequestWait([&request] { return request.isDone(); },
                                                      world().time(), requestTime, maxTime);
    co_await std::move(answered);
    // A later fetch, or a goal taken meanwhile, decides what is shown.
    if (generation != generation_ || !goal_.inProgress.empty())
        co_return;
    // An error becomes an empty record, which IsValid rejects, so failed requests and bad records
    // share one path.
    const std::string record = request.error().empty() ? request.text() : std::string();
    if (record == "null" || !GoalRecords::IsValid(goal_.kind, record) ||
        (!goal_.newDay && record == goal_.completed)) {
        HandleFailLoad();
        co_return;
    }
    // Must be stored before GetNewGoal, which copies it into the goal in progress. That call also
    // turns the button back to "Cancel" after the line that set "Apply".
    goal_.fetched = record;
    ShowContent(record);
    SetButton(false);
    if (goal_.autoGet)
        GetNewGoal();
}

// ---- the button -----------------------------------------------------------------------------

void GoalDialog::ButtonApplyCancelClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (offersCancel_) {
        SetButton(false);
        // Cleared before the new fetch, since Fetch discards its answer while a goal is in
        // progress.
        goal_.inProgress.clear();
        goal_.save();
        GetValueGoal();  // the dropped record stays shown until the answer comes
    } else if (!textNoContent || !textNoContent->activeSelf()) {
        // A hidden notice means a record is on show, so the click takes it; a visible one leaves
        // nothing to take.
        GetNewGoal();
    } else {
        ButtonCloseClick();
    }
}

void GoalDialog::GetNewGoal() {
    SetButton(true);
    goal_.inProgress = goal_.fetched;
    goal_.save();
    goal_.reset();
    goal_.autoGet = false;
}

void GoalDialog::ButtonCloseClick() {
    goal_.save();
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    DialogOpening::CloseDialog(messageBox);
}
