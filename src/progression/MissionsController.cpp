#include "progression/MissionsController.h"

#include "core/Modules.h"
#include "platform/scene/field_traits.h"
#include "run/MenuLabel.h"

namespace {

const GoalDialog::Goal& Missions() {
    static const GoalDialog::Goal goal{GoalRecords::Kind::mission,
                                       Modules::dataMissionsUse,
                                       Modules::dataMissionsNew,
                                       Modules::dataMissionsOld,
                                       Modules::newMissions,
                                       Modules::autoGetMissions,
                                       &Modules::SaveDataMissions,
                                       &Modules::ResetMissions,
                                       Modules::linkGetMissions,
                                       "MissionsVelmo",
                                       &AllLanguages::menuMissions,
                                       &AllLanguages::menuTitleMissions,
                                       &AllLanguages::menuNoteMissions,
                                       &AllLanguages::menuNoMissions};
    return goal;
}

}  // namespace

MissionsController::MissionsController() : GoalDialog(Missions()) {}

void MissionsController::describe(tl::TypeBuilder<MissionsController>& type) {
    describeShared(type);
    type.field("iconRequire", &MissionsController::iconRequire)
        .field("iconResult", &MissionsController::iconResult)
        .field("numRequire", &MissionsController::numRequire)
        .field("numResult", &MissionsController::numResult)
        .operation("GetValueMissions", &MissionsController::GetValueGoal)
        .operation("GetNewMissions", &MissionsController::GetNewGoal);
}

void MissionsController::SetValueContent(const std::string& record) {
    const std::vector<std::string> fields = Modules::Split(record, ';');
    if (fields.size() < 6)
        return;
    MenuLabel::SetText(numRequire, "x" + fields[3]);
    MenuLabel::SetText(numResult, "x" + fields[5]);
}
