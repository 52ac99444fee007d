/*
 * Ties the shared goal dialog to the missions. A table of the mission records, their save and
 * reset functions, the link and the menu texts goes to the GoalDialog constructor, and the
 * operations registered here run GoalDialog's own methods. What is left to this class is the
 * picture of one record: SetValueContent splits it and fills two images and two counts.
 */
#include "progression/MissionsController.h"

#include "core/Modules.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "run/MenuLabel.h"

namespace {

// Shows entry `index` of `pictures` on `image`; a record from the store may name none.
void ShowPicture(const ObjectRef& image, const std::vector<Picture>& pictures, int index) {
    auto* shown = image ? image->getComponent<tl::UiImage>() : nullptr;
    // An index outside the list leaves the image with the picture it already had.
    if (shown && index >= 0 && index < static_cast<int>(pictures.size()))
        shown->show(pictures[static_cast<size_t>(index)].get());
}

const GoalDialog::Goal& Missions() {
    // Built on the first call and kept until the program ends, so the reference handed to
    // GoalDialog stays valid.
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
    // Field 5 is the last one read, so a shorter record is dropped whole and the dialog keeps its
    // earlier content.
    if (fields.size() < 6)
        return;
    std::vector<Picture> tokens;
    // Copied in list order, so that field 2 can serve as a position in listMissions. A record with
    // 1, 010, 3 and 500 in fields 2 to 5 shows the second token with "x010" and the fourth bonus
    // icon with "x500".
    for (const ListMissionsClass& mission : Modules::listMissions)
        tokens.push_back(mission.icon);
    ShowPicture(iconRequire, tokens, Modules::IntParseFast(fields[2]));
    ShowPicture(iconResult, Modules::listIconBonus, Modules::IntParseFast(fields[4]));
    // The record's own digits ("x010"); play reads the numbers.
    MenuLabel::SetText(numRequire, "x" + fields[3]);
    MenuLabel::SetText(numResult, "x" + fields[5]);
}
