/*
 * Counts pickups against the goal in progress and returns a reward only for the pickup that
 * finishes it. Both counters share Complete, which retires the record in the shared state; with
 * the record empty, later pickups in the run return nothing.
 */
#include "progression/GoalProgress.h"

#include "core/Modules.h"
#include "platform/scene/object.h"

namespace GoalProgress {
namespace {

// The goal is done: it is remembered as completed and no longer in progress, both saved.
void Complete(std::string& inProgress, std::string& completed, bool& newDay, void (*saveOld)(),
              void (*save)(), const ObjectRef& panel) {
    newDay = false;
    // The copy has to come before the clear below, or the completed record would be saved empty.
    completed = inProgress;
    saveOld();
    inProgress.clear();
    save();
    if (panel)
        panel->setActive(false);
}

}  // namespace

std::optional<Reward> CountMissionToken() {
    if (Modules::dataMissionsUse.empty())
        return std::nullopt;
    ++Modules::runItemMissions;
    // With 3 tokens required, the first two return nothing and the third completes the mission.
    if (Modules::runItemMissions != Modules::totalItemMissions)
        return std::nullopt;
    Complete(Modules::dataMissionsUse, Modules::dataMissionsOld, Modules::newMissions,
             &Modules::SaveDataMissionsOld, &Modules::SaveDataMissions, Modules::panelMissions);
    return Reward{Modules::indexBonusMissions, Modules::totalBonusMissions};
}

std::optional<Reward> CountChallengeLetter(int index, const std::string& letter) {
    // The number of letters collected is the index needed next: after two letters only index 2
    // counts, so a letter that occurs twice in the word is told apart by position.
    if (Modules::dataChallengeUse.empty() ||
        index != static_cast<int>(Modules::listTextColect.size())) {
        return std::nullopt;  // none in progress, or a letter out of order
    }
    Modules::listTextColect.push_back(letter);
    if (Modules::listTextColect.size() != Modules::listTextRequire.size())
        return std::nullopt;
    Complete(Modules::dataChallengeUse, Modules::dataChallengeOld, Modules::newChallenge,
             &Modules::SaveDataChallengeOld, &Modules::SaveDataChallenge, Modules::panelChallenge);
    return Reward{Modules::indexBonusChallenge, Modules::totalBonusChallenge};
}

}  // namespace GoalProgress
