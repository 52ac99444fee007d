/*
 * Turns a goals file into checked lists, and a date into the record handed out that day. Parsing
 * goes through a small reader that throws GoalsError at the first bad entry, naming its place, so
 * what comes back holds only entries that passed. A record is then picked by the day number modulo
 * the list's length, so the same date and list give the same goal with no state kept between
 * calls.
 */
#include "server/daily_goals.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

namespace tl::score {
namespace {

// The game keeps goals in its scrambled store, which holds only these symbols; ";" and "," are
// the records' separators.
constexpr std::string_view kWordSymbols =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-./";
constexpr int kGameRewardKinds = 5;  // coins, keys, hoverboards, head starts, score boosters
constexpr int kMostAmount = 100000;
constexpr int kMostCount = 1000;
constexpr size_t kLongestWord = 16;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
long long daysSinceEpoch(CalendarDate date) {
    // Years are counted from March, which puts the leap day last: January and February belong to
    // the year before. 1970-01-01 gives y 1969, era 4, year of era 369, day of year 306 and day of
    // era 135080, and 4 * 146097 + 135080 - 719468 is 0.
    const int y = date.year - (date.month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    const long long dayOfYear =
        (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

std::string dateStamp(CalendarDate date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
    return text;
}

template <class List>
const auto& ofDay(const List& list, CalendarDate date, size_t& index) {
    const long long days = daysSinceEpoch(date);
    const long long size = static_cast<long long>(list.size());
    // The remainder is negative for a date before 1970, hence the second step: day -1 with three
    // entries gives -1, then 2. The list must not be empty, which both callers check first.
    index = static_cast<size_t>(((days % size) + size) % size);
    return list[index];
}

// Reads typed fields of one JSON object and puts its place before each error. It keeps a
// reference, so the object must outlive it. An entry that is no object has no keys to find and
// fails like one with a missing field.
class Reader {
  public:
    Reader(const nlohmann::json& object, std::string where)
        : object_(object), where_(std::move(where)) {}

    int number(const char* key, int least, int most) const {
        const auto it = object_.find(key);
        if (it == object_.end() || !it->is_number_integer())
            fail(std::string("\"") + key + "\" must be a whole number");
        const long long value = it->get<long long>();
        // Compared as long long, so a value too wide for int is refused before the cast.
        if (value < least || value > most) {
            fail(std::string("\"") + key + "\" must lie in " + std::to_string(least) + ".." +
                 std::to_string(most));
        }
        return static_cast<int>(value);
    }
    std::string text(const char* key) const {
        const auto it = object_.find(key);
        if (it == object_.end() || !it->is_string())
            fail(std::string("\"") + key + "\" must be a text");
        return it->get<std::string>();
    }
    const nlohmann::json& list(const char* key) const {
        const auto it = object_.find(key);
        if (it == object_.end() || !it->is_array())
            fail(std::string("\"") + key + "\" must be a list");
        return *it;
    }
    [[noreturn]] void fail(const std::string& what) const {
        throw GoalsError(where_ + ": " + what);
    }

  private:
    const nlohmann::json& object_;
    std::string where_;
};

}  // namespace

CalendarDate today() {
    if (const char* fixed = std::getenv("TRAMLOOP_NOW")) {
        CalendarDate date;
        // Text after the day is ignored, and a value that does not fit falls through to the clock.
        if (std::sscanf(fixed, "%4d-%2d-%2d", &date.year, &date.month, &date.day) == 3 &&
            date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31) {
            return date;
        }
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

DailyGoals DailyGoals::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        throw GoalsError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

DailyGoals DailyGoals::parse(const std::string& text, const std::string& source) {
    // With exceptions off, broken JSON comes back as a discarded value, which is no object either
    // and gets the same message.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object())
        throw GoalsError(source + ": not a JSON object");
    const Reader file(root, source);
    const int tokenKinds = file.number("tokenKinds", 1, 100);
    const int rewardKinds = file.number("rewardKinds", 1, kGameRewardKinds);
    const std::string letters = file.text("letters");
    // Words are later held to these letters, so keeping the separators out here keeps them out of
    // the challenge records.
    if (letters.empty() || letters.find_first_not_of(kWordSymbols) != std::string::npos)
        file.fail("\"letters\" must be symbols of the game's store other than \";\" and \",\"");

    DailyGoals goals;
    const nlohmann::json& missions = file.list("missions");
    for (size_t i = 0; i < missions.size(); ++i) {
        const Reader entry(missions[i], source + ": missions[" + std::to_string(i) + "]");
        // Braced fields are evaluated left to right, so the first wrong one is reported. Kinds
        // count from 0: with tokenKinds 4, the values 0 to 3 pass.
        goals.missions_.push_back({entry.number("kind", 0, tokenKinds - 1),
                                   entry.number("count", 1, kMostCount),
                                   entry.number("rewardKind", 0, rewardKinds - 1),
                                   entry.number("amount", 1, kMostAmount)});
    }
    const nlohmann::json& challenges = file.list("challenges");
    for (size_t i = 0; i < challenges.size(); ++i) {
        const Reader entry(challenges[i], source + ": challenges[" + std::to_string(i) + "]");
        Challenge challenge{entry.text("word"), entry.number("rewardKind", 0, rewardKinds - 1),
                            entry.number("from", 0, kMostAmount - 1),
                            entry.number("to", 1, kMostAmount)};
        if (challenge.word.empty() || challenge.word.size() > kLongestWord ||
            challenge.word.find_first_not_of(letters) != std::string::npos) {
            entry.fail("\"word\" must be 1 to 16 of the letters \"" + letters + "\"");
        }
        if (challenge.from >= challenge.to)
            entry.fail("\"from\" must be below \"to\"");
        goals.challenges_.push_back(std::move(challenge));
    }
    return goals;
}

std::optional<std::string> DailyGoals::mission(CalendarDate date) const {
    if (missions_.empty())
        return std::nullopt;
    size_t index;
    const Mission& m = ofDay(missions_, date, index);
    // The id is the place in the list counted from 1. A first entry of kind 0, count 10, reward
    // kind 0 and amount 500, picked for 1970-01-01, gives 1;19700101;0;10;0;500.
    return std::to_string(index + 1) + ";" + dateStamp(date) + ";" + std::to_string(m.kind) + ";" +
           std::to_string(m.count) + ";" + std::to_string(m.rewardKind) + ";" +
           std::to_string(m.amount);
}

std::optional<std::string> DailyGoals::challenge(CalendarDate date) const {
    if (challenges_.empty())
        return std::nullopt;
    size_t index;
    const Challenge& c = ofDay(challenges_, date, index);
    return std::to_string(index + 1) + ";" + dateStamp(date) + ";" + c.word + ";" +
           std::to_string(c.rewardKind) + ";" + std::to_string(c.from) + "," + std::to_string(c.to);
}

}  // namespace tl::score
