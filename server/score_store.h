#pragma once
// Where the score server keeps its players: one record per player id with the latest name,
// avatar and country, the best score ever posted (and when it was first reached, for ties) and
// the totals of online races won, lost and abandoned.
//
// Two backends stand behind this one interface: SQLite (one file, the default) and PostgreSQL
// (many stateless server processes sharing one database). Both are safe to use from many
// threads at once; every query is parameterised.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tl::score {

// One validated post of the game.
struct PlayerPost {
    std::string idUser;
    std::string name;
    std::string avatar;   // an http(s) address or "Null"
    std::string country;  // a short code or "Null"
    std::int64_t score = 0;
    int win = 0, lose = 0, fail = 0;  // races since the game's last confirmed post
};

// One line of a list answer: name;avatar;value.
struct RankingRow {
    std::string name;
    std::string avatar;
    std::int64_t value = 0;
    bool operator==(const RankingRow&) const = default;
};

// A database that cannot be opened, read or written.
class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ScoreStore {
  public:
    virtual ~ScoreStore() = default;

    // Keeps the higher of the stored and the posted best score, takes the posted name, avatar
    // and country, and adds the race counters to the totals.
    virtual void post(const PlayerPost& post) = 0;

    // Every player by best score, highest first; equal scores by who reached them first.
    virtual std::vector<RankingRow> world(int limit) = 0;
    // The same among the players whose country is exactly `country` ("Null" gathers those
    // without one).
    virtual std::vector<RankingRow> country(const std::string& country, int limit) = 0;
    // Players who raced online, by races won (fewer lost, then fewer abandoned, first on a tie);
    // the value is the number of races won.
    virtual std::vector<RankingRow> multiplayer(int limit) = 0;

    // "sqlite:FILE" or a PostgreSQL connection string ("postgresql://..." or "postgres://...").
    // Creates the tables when they are missing. Throws StoreError.
    static std::unique_ptr<ScoreStore> open(const std::string& database);
};

// Microseconds since the epoch: when a best score was reached.
std::int64_t nowMicroseconds();

}  // namespace tl::score
