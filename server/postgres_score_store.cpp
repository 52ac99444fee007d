// The PostgreSQL backend: one libpq connection per thread that queries at once, with the four
// queries prepared on each. The database does the locking, so several server processes can
// share it; the tables are created under an advisory lock so two processes starting together
// do not trip over each other.

#include "server/postgres_score_store.h"

#include <libpq-fe.h>

#include "server/connection_pool.h"

namespace tl::score {
namespace {

// The first connection of each server process makes sure of the schema; "already exists" is
// no news worth a line.
constexpr const char* kSchema = R"sql(
SET client_min_messages = warning;
SELECT pg_advisory_lock(7316005);
CREATE TABLE IF NOT EXISTS players (
    id_user    TEXT PRIMARY KEY,
    name       TEXT NOT NULL,
    avatar     TEXT NOT NULL,
    country    TEXT NOT NULL,
    best_score BIGINT NOT NULL,
    best_since BIGINT NOT NULL,
    wins       BIGINT NOT NULL,
    losses     BIGINT NOT NULL,
    fails      BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS players_by_score ON players (best_score DESC, best_since, id_user);
CREATE INDEX IF NOT EXISTS players_by_country
    ON players (country, best_score DESC, best_since, id_user);
CREATE INDEX IF NOT EXISTS players_by_races ON players (wins DESC, losses, fails, id_user)
    WHERE wins + losses + fails > 0;
SELECT pg_advisory_unlock(7316005);
)sql";

// The name is what execute() passes to the server, so it must be unique on a connection, and the
// values each caller lists must follow the order of $1, $2 and so on.
struct Query {
    const char* name;
    const char* sql;
    int parameters;
};

// A post that changes nothing (the usual one: same name, no new best, no races) inserts no
// row and locks none, so its transaction writes nothing and its commit waits for no disk.
constexpr Query kPost{"post", R"sql(
INSERT INTO players (id_user, name, avatar, country, best_score, best_since, wins, losses, fails)
SELECT $1::text, $2::text, $3::text, $4::text, $5::bigint, $6::bigint, $7::bigint, $8::bigint,
       $9::bigint
WHERE NOT EXISTS (
    SELECT 1 FROM players
    WHERE id_user = $1::text AND best_score >= $5::bigint
        AND $7::bigint + $8::bigint + $9::bigint = 0
        AND name = $2::text AND avatar = $3::text AND country = $4::text)
ON CONFLICT (id_user) DO UPDATE SET
    name = EXCLUDED.name,
    avatar = EXCLUDED.avatar,
    country = EXCLUDED.country,
    best_since = CASE WHEN EXCLUDED.best_score > players.best_score
                      THEN EXCLUDED.best_since ELSE players.best_since END,
    best_score = GREATEST(players.best_score, EXCLUDED.best_score),
    wins = players.wins + EXCLUDED.wins,
    losses = players.losses + EXCLUDED.losses,
    fails = players.fails + EXCLUDED.fails
-- The same test again: a post that raced with another one may have become a no-op.
WHERE EXCLUDED.best_score > players.best_score OR EXCLUDED.wins + EXCLUDED.losses + EXCLUDED.fails > 0
    OR players.name <> EXCLUDED.name OR players.avatar <> EXCLUDED.avatar
    OR players.country <> EXCLUDED.country
)sql",
                      9};

// Ties on best_score go to the earlier best_since and then to id_user, which is the primary key,
// so the order is total and LIMIT cuts at a definite row. The order equals that of the
// players_by_score index; changing one without the other would cost a sort of the table.
constexpr Query kWorld{"world", R"sql(
SELECT name, avatar, best_score FROM players
ORDER BY best_score DESC, best_since, id_user LIMIT $1
)sql",
                       1};

constexpr Query kCountry{"country", R"sql(
SELECT name, avatar, best_score FROM players WHERE country = $1
ORDER BY best_score DESC, best_since, id_user LIMIT $2
)sql",
                         2};

// The WHERE clause repeats the condition of the partial index players_by_races, which PostgreSQL
// can use only when the query implies that condition. With equal wins the smaller losses come
// first: 3 wins and 1 loss rank above 3 wins and 2 losses.
constexpr Query kMultiplayer{"multiplayer", R"sql(
SELECT name, avatar, wins FROM players WHERE wins + losses + fails > 0
ORDER BY wins DESC, losses, fails, id_user LIMIT $1
)sql",
                             1};

struct ConnectionCloser {
    void operator()(PGconn* connection) const { PQfinish(connection); }
};
struct ResultClearer {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultClearer>;

class Connection {
  public:
    Connection(const std::string& connection, Tables tables)
        : db_(PQconnectdb(connection.c_str())) {
        // libpq returns a null handle only when it runs out of memory; a refused connection still
        // gives a handle that holds the error text and has to be closed, hence the two tests.
        if (!db_ || PQstatus(db_.get()) != CONNECTION_OK)
            fail("cannot connect");
        if (tables == Tables::create) {
            // PQexec hands back the result of the last statement alone, here the SELECT that
            // unlocks, so success is PGRES_TUPLES_OK and not PGRES_COMMAND_OK. An error in an
            // earlier statement ends the batch and comes back instead.
            check(Result(PQexec(db_.get(), kSchema)), PGRES_TUPLES_OK,
                  "cannot set up the database");
        }
        // Prepared statements belong to one session, so each connection repeats this, and it has
        // to follow the schema because preparing against a missing table fails. The null type list
        // leaves the parameter types to the server; kPost states its own with casts.
        for (const Query* query : {&kPost, &kWorld, &kCountry, &kMultiplayer}) {
            check(Result(PQprepare(db_.get(), query->name, query->sql, query->parameters, nullptr)),
                  PGRES_COMMAND_OK, "cannot prepare a query");
        }
    }

    bool lost() const { return PQstatus(db_.get()) != CONNECTION_OK; }

    // `since` matters only for a new row or a higher score: with 500 stored at time 10, a post of
    // 500 at time 20 keeps 10, while a post of 600 stores 20. The local strings own the text that
    // the pointers passed to execute() refer to.
    void post(const PlayerPost& p, std::int64_t since) {
        const std::string score = std::to_string(p.score), when = std::to_string(since),
                          win = std::to_string(p.win), lose = std::to_string(p.lose),
                          fail = std::to_string(p.fail);
        execute(kPost,
                {p.idUser.c_str(), p.name.c_str(), p.avatar.c_str(), p.country.c_str(),
                 score.c_str(), when.c_str(), win.c_str(), lose.c_str(), fail.c_str()},
                PGRES_COMMAND_OK);
    }
    std::vector<RankingRow> world(int limit) {
        const std::string count = std::to_string(limit);
        return rows(execute(kWorld, {count.c_str()}, PGRES_TUPLES_OK));
    }
    std::vector<RankingRow> country(const std::string& code, int limit) {
        const std::string count = std::to_string(limit);
        return rows(execute(kCountry, {code.c_str(), count.c_str()}, PGRES_TUPLES_OK));
    }
    std::vector<RankingRow> multiplayer(int limit) {
        const std::string count = std::to_string(limit);
        return rows(execute(kMultiplayer, {count.c_str()}, PGRES_TUPLES_OK));
    }

  private:
    Result execute(const Query& query, std::initializer_list<const char*> values,
                   ExecStatusType expected) {
        const std::vector<const char*> parameters(values);
        // Null lengths and formats mean that every value is a null-terminated text, and the final
        // 0 asks for text results, which rows() relies on when it parses the number.
        Result result(PQexecPrepared(db_.get(), query.name, static_cast<int>(parameters.size()),
                                     parameters.data(), nullptr, nullptr, 0));
        check(result, expected, std::string("cannot run the query ") + query.name);
        return result;
    }

    // Reads columns by position, so each ranking query must select name, avatar and a whole number
    // in that order. The texts are copied out before the result is cleared, and no rows give an
    // empty list.
    static std::vector<RankingRow> rows(const Result& result) {
        std::vector<RankingRow> list;
        const int count = PQntuples(result.get());
        list.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            list.push_back({PQgetvalue(result.get(), i, 0), PQgetvalue(result.get(), i, 1),
                            std::stoll(PQgetvalue(result.get(), i, 2))});
        }
        return list;
    }

    void check(const Result& result, ExecStatusType expected, const std::string& what) const {
        if (!result || PQresultStatus(result.get()) != expected)
            fail(what);
    }
    [[noreturn]] void fail(const std::string& what) const {
        throw StoreError("postgresql: " + what + ": " +
                         (db_ ? PQerrorMessage(db_.get()) : "out of memory"));
    }

    std::unique_ptr<PGconn, ConnectionCloser> db_;
};

class PostgresScoreStore final : public ScoreStore {
  public:
    // The lambda keeps its own copy of the string because the pool can call it long after the
    // constructor has returned.
    explicit PostgresScoreStore(const std::string& connection)
        : pool_([connection] { return std::make_unique<Connection>(connection, Tables::exist); }) {
        // Connects and creates the tables now, so a bad address fails at start.
        pool_.add(std::make_unique<Connection>(connection, Tables::create));
    }

  private:
    // Runs `work` on a leased connection; a connection that lost its server is dropped, so the
    // next request connects anew.
    template <class Work>
    auto use(Work work) {
        auto connection = pool_.lease();
        try {
            return work(*connection);
        } catch (const StoreError&) {
            // A query the server merely rejected leaves the connection usable, so only a lost one
            // is marked. Nothing is retried here: if a post had been committed before the link
            // broke, running it again would add its race counters twice.
            if (connection->lost())
                connection.markBroken();
            throw;
        }
    }

  public:
    void post(const PlayerPost& p) override {
        use([&](Connection& c) { c.post(p, nowMicroseconds()); });
    }
    std::vector<RankingRow> world(int limit) override {
        return use([&](Connection& c) { return c.world(limit); });
    }
    std::vector<RankingRow> country(const std::string& code, int limit) override {
        return use([&](Connection& c) { return c.country(code, limit); });
    }
    std::vector<RankingRow> multiplayer(int limit) override {
        return use([&](Connection& c) { return c.multiplayer(limit); });
    }

  private:
    ConnectionPool<Connection> pool_;
};

}  // namespace

std::unique_ptr<ScoreStore> openPostgresScoreStore(const std::string& connection) {
    return std::make_unique<PostgresScoreStore>(connection);
}

}  // namespace tl::score
