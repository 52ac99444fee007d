#pragma once
// Progress on the goal in progress during a run: mission tokens and challenge letters picked up.
// The goal completes in the run that reaches its count or the word's last letter: it becomes the
// completed record (which the server's same record no longer replaces until a new day), nothing
// is in progress any more, and its panel hides. The caller pays the reward it returns and
// refreshes the run's panel otherwise.

#include <optional>
#include <string>

namespace GoalProgress {

struct Reward {
    int indexBonus = 0;  // the reward kind: coins, keys, hoverboards, head starts, score boosters
    int value = 0;
};

// A mission token: one more counted while a mission is in progress.
std::optional<Reward> CountMissionToken();
// A challenge letter `letter` that was the `index`-th letter of the word when it was laid on the
// track: counted only when it is the next one needed.
std::optional<Reward> CountChallengeLetter(int index, const std::string& letter);

}  // namespace GoalProgress
