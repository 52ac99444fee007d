/*
 * Copies the goal lists set in the editor into the shared state when the object is created,
 * turning sprite names into sprites on the way. Order is kept, because a goal record refers to a
 * mission kind or reward kind by its position in these lists.
 */
#include "progression/GoalDefinitions.h"

#include "core/Modules.h"
#include "platform/scene/field_traits.h"
#include "platform/ui/sprite.h"

void MissionDefinition::describe(tl::TypeBuilder<MissionDefinition>& type) {
    type.field("icon", &MissionDefinition::icon).field("model", &MissionDefinition::model);
}

void LetterDefinition::describe(tl::TypeBuilder<LetterDefinition>& type) {
    type.field("value", &LetterDefinition::value).field("model", &LetterDefinition::model);
}

void GoalDefinitions::describe(tl::TypeBuilder<GoalDefinitions>& type) {
    type.field("listIconBonus", &GoalDefinitions::listIconBonus)
        .field("listMissions", &GoalDefinitions::listMissions)
        .field("listChallenge", &GoalDefinitions::listChallenge);
}

void GoalDefinitions::onCreate() {
    // The shared lists outlive this component, so each is emptied before filling; otherwise a
    // second creation would append duplicates.
    Modules::listIconBonus.clear();
    for (const std::string& icon : listIconBonus)
        Modules::listIconBonus.push_back(tl::Sprite::named(icon));
    Modules::listMissions.clear();
    for (const MissionDefinition& mission : listMissions)
        Modules::listMissions.push_back({tl::Sprite::named(mission.icon), mission.model});
    Modules::listChallenge.clear();
    for (const LetterDefinition& letter : listChallenge)
        Modules::listChallenge.push_back({letter.value, letter.model});
}
