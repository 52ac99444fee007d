/*
 * Picks the storage backend from the prefix of the database string, so callers deal only with the
 * ScoreStore interface, and supplies the clock reading used to rank equal scores.
 */
#include "server/score_store.h"

#include <chrono>
#include <string_view>

#include "server/postgres_score_store.h"
#include "server/sqlite_score_store.h"

namespace tl::score {

std::unique_ptr<ScoreStore> ScoreStore::open(const std::string& database) {
    const std::string_view text = database;
    if (text.starts_with("sqlite:")) {
        const std::string file(text.substr(7));
        if (file.empty())
            throw StoreError("sqlite: the database needs a file name (sqlite:FILE)");
        if (file == ":memory:")
            throw StoreError(
                "sqlite: the server's connections cannot share one in memory: "
                "use a file (sqlite:FILE)");
        return openSqliteScoreStore(file);
    }
    // Unlike the file name above, this string is passed on whole, because libpq reads the scheme
    // itself.
    if (text.starts_with("postgresql://") || text.starts_with("postgres://"))
        return openPostgresScoreStore(database);
    throw StoreError("unknown database \"" + database +
                     "\": use sqlite:FILE or a postgresql:// connection string");
}

std::int64_t nowMicroseconds() {
    // Wall-clock time rather than a steady clock, so values stay comparable across restarts.
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace tl::score
