/*
 * Decides whether a record from the server can be used, working from the outside in: characters
 * first, then the number of fields, then each field's meaning. The field checks index straight
 * into the split record, so they rely on IsValid having confirmed the count. Limits come from the
 * scene's lists in the shared state, which must be filled before a record is checked.
 */
#include "progression/GoalRecords.h"

#include <algorithm>
#include <vector>

#include "core/Modules.h"
#include "core/SaveLoadData.h"

namespace GoalRecords {
namespace {

constexpr size_t kLongestNumber = 9;  // stays inside a 32-bit parse
constexpr int kRewardKinds = 5;       // coins, keys, hoverboards, head starts, score boosters

bool IsNumber(const std::string& field) {
    return !field.empty() && field.size() <= kLongestNumber &&
           std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsRewardKind(const std::string& field) {
    // The smaller limit holds: with only 3 reward pictures, kinds 0 to 2 pass.
    const int kinds = std::min(kRewardKinds, static_cast<int>(Modules::listIconBonus.size()));
    return IsNumber(field) && Modules::IntParseFast(field) < kinds;
}

bool IsTrackLetter(char letter) {
    return std::any_of(
        Modules::listChallenge.begin(), Modules::listChallenge.end(),
        [&](const ListChallengeClass& entry) { return entry.value == std::string(1, letter); });
}

// With two missions listed, "7;2;1;10;0;50" has kind 1, count 10, reward kind 0 and amount 50, and
// passes if a reward picture exists. Kind 2 would fail.
bool IsMission(const std::vector<std::string>& f) {
    return IsNumber(f[2]) && IsNumber(f[3]) && IsRewardKind(f[4]) && IsNumber(f[5]) &&
           Modules::IntParseFast(f[2]) < static_cast<int>(Modules::listMissions.size()) &&
           Modules::IntParseFast(f[3]) >= 1;
}

bool IsChallenge(const std::vector<std::string>& f) {
    const std::vector<std::string> range = Modules::Split(f[4], ',');
    // The word is tested for emptiness first because all_of is true for an empty range. For the
    // reward range, "3,8" passes and "3,3" does not.
    return !f[2].empty() && std::all_of(f[2].begin(), f[2].end(), IsTrackLetter) &&
           IsRewardKind(f[3]) && range.size() == 2 && IsNumber(range[0]) && IsNumber(range[1]) &&
           Modules::IntParseFast(range[0]) < Modules::IntParseFast(range[1]);
}

}  // namespace

int FieldCount(Kind kind) {
    return kind == Kind::mission ? 6 : 5;
}

bool IsValid(Kind kind, const std::string& record) {
    if (record.empty() || !std::all_of(record.begin(), record.end(),
                                       [](char c) { return SaveLoadData::PositionOf(c) >= 0; })) {
        return false;
    }
    const std::vector<std::string> fields = Modules::Split(record, ';');
    if (static_cast<int>(fields.size()) != FieldCount(kind))
        return false;
    return kind == Kind::mission ? IsMission(fields) : IsChallenge(fields);
}

}  // namespace GoalRecords
