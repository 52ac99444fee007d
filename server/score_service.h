#pragma once
// The six scripts of the game's score protocol, independent of the HTTP layer: each takes the
// form body of a post and gives the status and plain-text answer.
//
//   PostScoreTL.php           table=useTramloop idUser name avatar score country win lose fail
//                             -> "Done"
//   GetScoreTL.php            table=useTramloop [limit]          -> list
//   GetScoreCountryTL.php     table=useTramloop [limit] country  -> list
//   GetDataMultiplayerTL.php  table=useTramloop [limit]          -> list
//   GetMissions.php           table=MissionsVelmo                -> record or "null"
//   GetChallenge.php          table=ChallengeVelmo               -> record or "null"
//
// A list is "name;avatar;value" lines joined by line feeds, highest first, or "null" when it
// is empty. Answers carry no trailing line feed. A refused request answers 400 with a text that
// starts with "Error" (never "Done", so the game keeps its counters); a store failure 500.
//
// Fields are checked and bounded before anything is stored: the player id is 1 to 128 letters,
// digits, ".", "_" or "-"; the score 0 to 2^31-1 and each race counter 0 to 1000, digits only;
// a name loses ";", line breaks and other control characters and is cut to 64 characters; an
// avatar that is not a plain http(s) address of at most 512 characters, and a country that is
// not 1 to 8 Latin letters, are stored as "Null"; the list length is 1 to 100 (30 when absent).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "server/daily_goals.h"
#include "server/form_fields.h"
#include "server/score_store.h"

namespace tl::score {

struct Answer {
    int status = 200;
    std::string body;
};

class ScoreService {
  public:
    using DateSource = std::function<CalendarDate()>;
    ScoreService(ScoreStore& store, DailyGoals goals, DateSource date = today);

    // True for the six script names ("PostScoreTL.php", ...).
    static bool knows(std::string_view script);
    static const std::vector<std::string>& scripts();
    Answer answer(std::string_view script, std::string_view formBody) const;

  private:
    Answer post(const FormFields& form) const;
    Answer list(std::string_view script, const FormFields& form) const;
    Answer goal(std::string_view script, const FormFields& form) const;

    ScoreStore& store_;
    DailyGoals goals_;
    DateSource date_;
};

// The name as it is stored: without ";", line breaks or control characters, spaces trimmed,
// at most 64 characters; "Null" when nothing is left.
std::string cleanName(std::string_view name);

}  // namespace tl::score
