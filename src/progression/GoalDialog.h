#pragma once
// The missions dialog and the challenge dialog of the menu work alike; this is their shared
// part. Each shows the goal the score server offers (fetched when the menu is prepared and no
// goal is in progress) or the goal in progress, and one button that offers "Apply" (take the
// offered goal, or close when there is none) or "Cancel" (drop the goal in progress and fetch
// again).
//
// Only the latest fetch may write, and never while a goal is in progress: a late answer cannot
// replace the goal the player took. A record that fails the checks of GoalRecords is handled
// like a failed fetch. The button's mode is kept as a flag, so a "Cancel" in a language chosen
// since still cancels.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ModulesTypes.h"
#include "localization/AllLanguages.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "progression/GoalRecords.h"

class GoalDialog : public tl::Component {
  public:
    // ---- editor values --------------------------------------------------------------------
    ObjectRef messageBox, parentContent, imageButApplyCancel;
    tl::Color colorApply{0.53f, 0.73f, 0.56f, 1}, colorCancel{0.91f, 0.28f, 0.33f, 1};
    float requestTime = 0.1f;
    float maxTime = 10.0f;
    ObjectRef textTitle, textInfo, textNote, textNoContent, textApplyCancel;

    // ---- operations -----------------------------------------------------------------------
    // The menu is prepared: the dialog shows the goal in progress, or fetches one.
    void StartShowMessage(std::string_view updateLanguages);
    void UpdateLanguage();
    void HandleFailLoad();
    void ButtonApplyCancelClick();
    // Takes the fetched record as the goal in progress (GetNewMissions / GetNewChallenge).
    void GetNewGoal();
    void ButtonCloseClick();
    // Fetches the goal again (GetValueMissions / GetValueChallenge).
    void GetValueGoal();

    // The button offers "Cancel".
    bool offersCancel() const { return offersCancel_; }

    // What tells the two dialogs apart: their record, their state in the state block, their
    // script and their texts.
    struct Goal {
        GoalRecords::Kind kind;
        std::string& inProgress;
        std::string& fetched;
        std::string& completed;
        bool& newDay;
        bool& autoGet;
        void (*save)();
        void (*reset)();
        const std::string& link;
        const char* table;
        AllLanguages::Texts AllLanguages::*title;
        AllLanguages::Texts AllLanguages::*info;
        AllLanguages::Texts AllLanguages::*note;
        AllLanguages::Texts AllLanguages::*noContent;
    };

  protected:
    explicit GoalDialog(const Goal& goal) : goal_(goal) {}

    template <class Dialog>
    static void describeShared(tl::TypeBuilder<Dialog>& type);
    // Fills the content group from a record.
    virtual void SetValueContent(const std::string& record) = 0;

  private:
    tl::Routine Fetch(std::uint64_t generation);
    void ShowContent(const std::string& record);
    void SetButton(bool cancel);

    const Goal& goal_;
    bool offersCancel_ = false;
    std::uint64_t generation_ = 0;
};

template <class Dialog>
void GoalDialog::describeShared(tl::TypeBuilder<Dialog>& type) {
    type.field("messageBox", &GoalDialog::messageBox)
        .field("parentContent", &GoalDialog::parentContent)
        .field("imageButApplyCancel", &GoalDialog::imageButApplyCancel)
        .field("colorApply", &GoalDialog::colorApply)
        .field("colorCancel", &GoalDialog::colorCancel)
        .field("requestTime", &GoalDialog::requestTime)
        .field("maxTime", &GoalDialog::maxTime)
        .field("textTitle", &GoalDialog::textTitle)
        .field("textInfo", &GoalDialog::textInfo)
        .field("textNote", &GoalDialog::textNote)
        .field("textNoContent", &GoalDialog::textNoContent)
        .field("textApplyCancel", &GoalDialog::textApplyCancel)
        .operation("StartShowMessage", &GoalDialog::StartShowMessage)
        .operation("UpdateLanguage", &GoalDialog::UpdateLanguage)
        .operation("HandleFailLoad", &GoalDialog::HandleFailLoad)
        .operation("ButtonApplyCancelClick", &GoalDialog::ButtonApplyCancelClick)
        .operation("ButtonCloseClick", &GoalDialog::ButtonCloseClick);
}
