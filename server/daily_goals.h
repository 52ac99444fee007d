#pragma once
// The goals the server hands out: one mission and one challenge a day, taken in turn from the
// lists of a goals file (JSON):
//
//   {"tokenKinds": 4, "rewardKinds": 5, "letters": "ACEIKLMNOPRSTU",
//    "missions":   [{"kind": 0, "count": 10, "rewardKind": 0, "amount": 500}, ...],
//    "challenges": [{"word": "TRAM", "rewardKind": 1, "from": 2, "to": 5}, ...]}
//
// `tokenKinds` and `letters` are what the game's track can show; every entry is checked
// against them when the file is read, so the server never hands out a goal that cannot be
// finished. Records are made only of the game store's alphabet:
//   mission    id;yyyymmdd;kind;count;rewardKind;amount
//   challenge  id;yyyymmdd;WORD;rewardKind;from,to

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tl::score {

struct CalendarDate {
    int year = 1970, month = 1, day = 1;
};

// The server's local date; the environment's TRAMLOOP_NOW ("YYYY-MM-DD..." ) fixes it.
CalendarDate today();

class GoalsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class DailyGoals {
  public:
    static DailyGoals load(const std::filesystem::path& file);
    // `source` names the text in error messages.
    static DailyGoals parse(const std::string& text, const std::string& source);

    // The record of `date`; nullopt when the file lists none of that kind.
    std::optional<std::string> mission(CalendarDate date) const;
    std::optional<std::string> challenge(CalendarDate date) const;

  private:
    struct Mission {
        int kind, count, rewardKind, amount;
    };
    struct Challenge {
        std::string word;
        int rewardKind, from, to;
    };
    std::vector<Mission> missions_;
    std::vector<Challenge> challenges_;
};

}  // namespace tl::score
