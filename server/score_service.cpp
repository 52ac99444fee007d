/*
 * Turns a script name and a raw form body into a status and a text. answer() decodes the form and
 * hands it to one of three handlers: post() checks and cleans the fields before writing to the
 * store, list() joins stored rows into lines, and goal() looks up the record for the current date.
 * Each handler first compares the table field with the name its script expects. The cleaning
 * functions guard the line format, where ";" parts fields and a line feed parts rows, so names and
 * avatars pass through them both when stored and when listed.
 */
#include "server/score_service.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace tl::score {
namespace {

constexpr std::string_view kPostScore = "PostScoreTL.php";
constexpr std::string_view kWorld = "GetScoreTL.php";
constexpr std::string_view kCountry = "GetScoreCountryTL.php";
constexpr std::string_view kMultiplayer = "GetDataMultiplayerTL.php";
constexpr std::string_view kMissions = "GetMissions.php";
constexpr std::string_view kChallenge = "GetChallenge.php";

constexpr std::string_view kScoreTable = "useTramloop";
constexpr std::string_view kMissionsTable = "MissionsVelmo";
constexpr std::string_view kChallengeTable = "ChallengeVelmo";

constexpr size_t kLongestId = 128;
constexpr size_t kLongestName = 64;  // characters
constexpr size_t kLongestAvatar = 512;
constexpr size_t kLongestCountry = 8;
constexpr std::int64_t kHighestScore = 2147483647;
constexpr std::int64_t kMostRaces = 1000;
constexpr std::int64_t kLongestList = 100;
constexpr std::int64_t kDefaultList = 30;

Answer refused(const std::string& why) {
    return {400, "Error: " + why};
}

// A decimal whole number of digits only within 0..most; nullopt otherwise.
std::optional<std::int64_t> digits(const std::string* text, std::int64_t most) {
    // Ten digits at most fit in 64 bits, so from_chars cannot overflow and its error needs no
    // test. "2147483648" passes here and is then refused when `most` is 2147483647; a sign, a
    // space or an empty text ends here.
    if (!text || text->empty() || text->size() > 10 ||
        text->find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    std::from_chars(text->data(), text->data() + text->size(), value);
    if (value > most)
        return std::nullopt;
    return value;
}

bool isIdSymbol(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
           c == '_' || c == '-';
}

std::string cleanAvatar(const std::string* text) {
    if (!text || text->size() > kLongestAvatar)
        return "Null";
    const std::string& a = *text;
    const bool web = a.starts_with("http://") || a.starts_with("https://");
    // Bytes of non-ASCII characters fail this test whether char is signed (they are negative, so
    // below the space) or unsigned (they are above 0x7F).
    const bool plain =
        std::all_of(a.begin(), a.end(), [](char c) { return c > ' ' && c < 0x7F && c != ';'; });
    return web && plain ? a : "Null";
}

// Case is kept, so "de" and "DE" are two different countries to the store, which compares them
// exactly.
std::string cleanCountry(const std::string* text) {
    if (!text || text->empty() || text->size() > kLongestCountry)
        return "Null";
    const bool letters = std::all_of(text->begin(), text->end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    return letters ? *text : "Null";
}

bool tableIs(const FormFields& form, std::string_view table) {
    const std::string* value = form.find("table");
    return value && *value == table;
}

// The row as one line of a list answer; the stored texts are clean already, this keeps a row
// whole even when another program wrote to the database.
std::string line(const RankingRow& row) {
    std::string avatar = row.avatar;
    return cleanName(row.name) + ";" + cleanAvatar(&avatar) + ";" + std::to_string(row.value);
}

}  // namespace

std::string cleanName(std::string_view name) {
    // Code points of valid UTF-8 (the form decoder refused everything else).
    std::string kept;
    size_t characters = 0;
    for (size_t i = 0; i < name.size() && characters < kLongestName;) {
        const auto lead = static_cast<unsigned char>(name[i]);
        // The lead byte alone gives the length, for instance 0xC3 two bytes and 0xE2 three, which
        // holds only for valid UTF-8. Once the size test below has passed, reading point[1] of a
        // two-byte character is within bounds.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string_view point = name.substr(i, length);
        if (point.size() < length)
            break;  // a cut-off character at the end
        i += length;
        // C0 and C1 controls (C1 are U+0080..U+009F, NEL among them).
        const bool control = lead < 0x20 || lead == 0x7F ||
                             (lead == 0xC2 && static_cast<unsigned char>(point[1]) < 0xA0);
        const bool lineBreak = point == "\xE2\x80\xA8" || point == "\xE2\x80\xA9";
        // Dropped characters are not counted, so a name full of them can still keep 64 others.
        if (point == ";" || control || lineBreak)
            continue;
        kept += point;
        ++characters;
    }
    // Spaces are trimmed after the cut, so leading ones use up part of the 64 characters. " A;B "
    // is kept as " AB " and ends as "AB".
    const size_t first = kept.find_first_not_of(' ');
    if (first == std::string::npos)
        return "Null";
    kept.erase(0, first);
    kept.erase(kept.find_last_not_of(' ') + 1);
    return kept;
}

// The store is held by reference and must outlive the service; the goals and the date source are
// owned.
ScoreService::ScoreService(ScoreStore& store, DailyGoals goals, DateSource date)
    : store_(store), goals_(std::move(goals)), date_(std::move(date)) {}

const std::vector<std::string>& ScoreService::scripts() {
    static const std::vector<std::string> names = {
        std::string(kPostScore),   std::string(kWorld),    std::string(kCountry),
        std::string(kMultiplayer), std::string(kMissions), std::string(kChallenge)};
    return names;
}

bool ScoreService::knows(std::string_view script) {
    const auto& names = scripts();
    return std::find(names.begin(), names.end(), script) != names.end();
}

Answer ScoreService::answer(std::string_view script, std::string_view formBody) const {
    // Decoding comes before the script name is looked at, so a malformed body gets 400 even for an
    // unknown script.
    const std::optional<FormFields> form = FormFields::decode(formBody);
    if (!form)
        return refused("the form is malformed");
    // Only StoreError is turned into an answer; any other exception passes on to the caller.
    try {
        if (script == kPostScore)
            return post(*form);
        if (script == kWorld || script == kCountry || script == kMultiplayer)
            return list(script, *form);
        if (script == kMissions || script == kChallenge)
            return goal(script, *form);
        return {404, "Error: no such script"};
    } catch (const StoreError&) {
        return {500, "Error: the store failed"};
    }
}

Answer ScoreService::post(const FormFields& form) const {
    if (!tableIs(form, kScoreTable))
        return refused("unknown table");
    PlayerPost p;
    const std::string* id = form.find("idUser");
    if (!id || id->empty() || id->size() > kLongestId ||
        !std::all_of(id->begin(), id->end(), isIdSymbol)) {
        return refused("idUser");
    }
    p.idUser = *id;
    const std::string* name = form.find("name");
    if (!name)
        return refused("name");
    p.name = cleanName(*name);
    p.avatar = cleanAvatar(form.find("avatar"));
    p.country = cleanCountry(form.find("country"));
    const auto score = digits(form.find("score"), kHighestScore);
    const auto win = digits(form.find("win"), kMostRaces);
    const auto lose = digits(form.find("lose"), kMostRaces);
    const auto fail = digits(form.find("fail"), kMostRaces);
    if (!score)
        return refused("score");
    if (!win || !lose || !fail)
        return refused("win, lose and fail");
    p.score = *score;
    p.win = static_cast<int>(*win);
    p.lose = static_cast<int>(*lose);
    p.fail = static_cast<int>(*fail);
    // Every refusal above returns before this call, so a refused post leaves the store untouched.
    // "Done" follows only when the store did not throw.
    store_.post(p);
    return {200, "Done"};
}

Answer ScoreService::list(std::string_view script, const FormFields& form) const {
    if (!tableIs(form, kScoreTable))
        return refused("unknown table");
    std::int64_t limit = kDefaultList;
    if (const std::string* asked = form.find("limit")) {
        // The bound is the largest ten-digit number, so a big limit is clamped rather than
        // refused: 500 becomes 100 and 0 becomes 1. An empty or non-numeric one is refused, and
        // only an absent field means 30.
        const auto value = digits(asked, 9999999999);
        if (!value)
            return refused("limit");
        limit = std::clamp<std::int64_t>(*value, 1, kLongestList);
    }
    const int count = static_cast<int>(limit);
    std::vector<RankingRow> rows;
    if (script == kWorld) {
        rows = store_.world(count);
    } else if (script == kCountry) {
        // A missing or malformed country becomes "Null" here just as in post(), so the request
        // lists the players stored without one instead of being refused.
        rows = store_.country(cleanCountry(form.find("country")), count);
    } else {
        rows = store_.multiplayer(count);
    }
    if (rows.empty())
        return {200, "null"};
    std::string text;
    for (const RankingRow& row : rows) {
        // A line holds at least its two ";", so the text is empty only before the first row and
        // line feeds fall strictly between rows.
        if (!text.empty())
            text += '\n';
        text += line(row);
    }
    return {200, std::move(text)};
}

Answer ScoreService::goal(std::string_view script, const FormFields& form) const {
    const bool missions = script == kMissions;
    if (!tableIs(form, missions ? kMissionsTable : kChallengeTable))
        return refused("unknown table");
    // The date is asked for on each request rather than kept, so a long-running server follows the
    // date source into a new day.
    const CalendarDate date = date_();
    const std::optional<std::string> record =
        missions ? goals_.mission(date) : goals_.challenge(date);
    return {200, record.value_or("null")};
}

}  // namespace tl::score
