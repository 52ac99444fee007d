/*
 * Adapts the shared GoalDialog to challenges. Challenge() bundles the data, flags, save and reset
 * functions and texts that the base class works with, and the constructor hands that bundle over.
 * What remains here is the registration under challenge names and the display of the word.
 */
#include "progression/ChallengeController.h"

#include "core/Modules.h"
#include "platform/scene/field_traits.h"
#include "run/MenuLabel.h"

namespace {

// Built on the first call and kept until the program ends, so the returned reference stays valid
// for each dialog.
const GoalDialog::Goal& Challenge() {
    static const GoalDialog::Goal goal{GoalRecords::Kind::challenge,
                                       Modules::dataChallengeUse,
                                       Modules::dataChallengeNew,
                                       Modules::dataChallengeOld,
                                       Modules::newChallenge,
                                       Modules::autoGetChallenge,
                                       &Modules::SaveDataChallenge,
                                       &Modules::ResetChallenge,
                                       Modules::linkGetChallenge,
                                       "ChallengeVelmo",
                                       &AllLanguages::menuChallenge,
                                       &AllLanguages::menuTitleChallenge,
                                       &AllLanguages::menuNoteChallenge,
                                       &AllLanguages::menuNoChallenge};
    return goal;
}

}  // namespace

ChallengeController::ChallengeController() : GoalDialog(Challenge()) {}

void ChallengeController::describe(tl::TypeBuilder<ChallengeController>& type) {
    // Registers what GoalDialog shares; only the challenge's own label and operation names follow.
    describeShared(type);
    type.field("textValueText", &ChallengeController::textValueText)
        .operation("GetValueChallenge", &ChallengeController::GetValueGoal)
        .operation("GetNewChallenge", &ChallengeController::GetNewGoal);
}

void ChallengeController::SetValueContent(const std::string& record) {
    const std::vector<std::string> fields = Modules::Split(record, ';');
    // A record with fewer than five fields leaves the label as it was. From "a;b;WORD;d;e" the
    // label gets WORD.
    if (fields.size() < 5)
        return;
    MenuLabel::SetText(textValueText, fields[2]);
}
