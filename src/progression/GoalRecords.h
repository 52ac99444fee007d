#pragma once
// The mission and challenge records the score server hands out, checked before the game takes
// one: a record must survive the scrambled store (only its alphabet, no line ends), have exactly
// its fields, numbers of digits only and of bounded length, a token kind and reward kind the
// scene's lists cover, a count of at least 1, a word of letters the track can show, and a
// reward range a < b. A record that fails is handled like a failed fetch.
//
//   mission    id;day;kind;count;rewardKind;amount       (6 fields)
//   challenge  id;day;WORD;rewardKind;a,b                 (5 fields)

#include <string>

namespace GoalRecords {

enum class Kind { mission, challenge };

// Fields of a record of `kind`.
int FieldCount(Kind kind);
bool IsValid(Kind kind, const std::string& record);

}  // namespace GoalRecords
