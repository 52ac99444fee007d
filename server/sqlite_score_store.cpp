// The SQLite backend: one database file in write-ahead-log mode. Readers use one connection per
// thread that queries at once and never wait for each other or for the writer. Posts go to one
// writer thread, which stores everything waiting in one transaction and then answers all of
// those posts: posts that arrive together share one commit, and SQLite never has to sleep on
// its own lock. The log is folded back into the database file by a thread of its own, so posts
// wait for that file's sync only for a moment a few times a second.

#include "server/sqlite_score_store.h"

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <future>
#include <mutex>
#include <thread>

#include "server/connection_pool.h"

namespace tl::score {
namespace {

// The lists read their rows from the indexes alone (they hold the name and the avatar too):
// a list of thirty then reads a page or two rather than thirty rows scattered over the table,
// and after every write each reader starts again from an empty page cache. Files made before
// the indexes held them are brought up to date here.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
    id_user    TEXT PRIMARY KEY,
    name       TEXT NOT NULL,
    avatar     TEXT NOT NULL,
    country    TEXT NOT NULL,
    best_score INTEGER NOT NULL,
    best_since INTEGER NOT NULL,
    wins       INTEGER NOT NULL,
    losses     INTEGER NOT NULL,
    fails      INTEGER NOT NULL
);
DROP INDEX IF EXISTS players_by_score;
DROP INDEX IF EXISTS players_by_country;
DROP INDEX IF EXISTS players_by_races;
CREATE INDEX IF NOT EXISTS players_ranked
    ON players (best_score DESC, best_since, id_user, name, avatar);
CREATE INDEX IF NOT EXISTS players_ranked_by_country
    ON players (country, best_score DESC, best_since, id_user, name, avatar);
CREATE INDEX IF NOT EXISTS players_ranked_by_races
    ON players (wins DESC, losses, fails, id_user, name, avatar) WHERE wins + losses + fails > 0;
)sql";

constexpr const char* kPost = R"sql(
INSERT INTO players (id_user, name, avatar, country, best_score, best_since, wins, losses, fails)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)
ON CONFLICT (id_user) DO UPDATE SET
    name = excluded.name,
    avatar = excluded.avatar,
    country = excluded.country,
    best_since = CASE WHEN excluded.best_score > players.best_score
                      THEN excluded.best_since ELSE players.best_since END,
    best_score = max(players.best_score, excluded.best_score),
    wins = players.wins + excluded.wins,
    losses = players.losses + excluded.losses,
    fails = players.fails + excluded.fails
-- A post that changes nothing (the usual one: same name, no new best, no races) writes nothing.
WHERE excluded.best_score > players.best_score OR excluded.wins + excluded.losses + excluded.fails > 0
    OR players.name <> excluded.name OR players.avatar <> excluded.avatar
    OR players.country <> excluded.country
)sql";

constexpr const char* kWorld = R"sql(
SELECT name, avatar, best_score FROM players
ORDER BY best_score DESC, best_since, id_user LIMIT ?1
)sql";

constexpr const char* kCountry = R"sql(
SELECT name, avatar, best_score FROM players WHERE country = ?1
ORDER BY best_score DESC, best_since, id_user LIMIT ?2
)sql";

constexpr const char* kMultiplayer = R"sql(
SELECT name, avatar, wins FROM players WHERE wins + losses + fails > 0
ORDER BY wins DESC, losses, fails, id_user LIMIT ?1
)sql";

// How long a connection waits for a lock another connection holds.
constexpr int kBusyMilliseconds = 5000;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// SQLite counts every allocation under one process-wide mutex unless told not to; with many
// threads querying at once that mutex costs more than the queries. Only takes effect before
// SQLite's first use in the process, and nothing here reads those counts.
void configureSqliteOnce() {
    static const bool configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)configured;
}

// How a checkpoint meets readers of older snapshots: `Beside` copies what it can without
// waiting for anyone; `Restart` (for a caller that keeps the writer idle) waits briefly for
// those readers to finish, copies the whole log and leaves it free to start again from its
// beginning at the next write.
enum class Checkpoint { Beside, Restart };

// One connection with its prepared statements.
class Connection {
  public:
    Connection(const std::string& file, Tables tables) {
        configureSqliteOnce();
        sqlite3* raw = nullptr;
        const int opened = sqlite3_open_v2(
            file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
            nullptr);
        db_.reset(raw);
        if (opened != SQLITE_OK)
            fail("cannot open " + file);
        sqlite3_busy_timeout(db_.get(), kBusyMilliseconds);
        // The checkpointer folds the log back; the writer never stops to do it.
        run("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0;"
            "PRAGMA journal_size_limit = 16777216");
        if (tables == Tables::create)
            run(kSchema);
        post_ = prepare(kPost);
        world_ = prepare(kWorld);
        country_ = prepare(kCountry);
        multiplayer_ = prepare(kMultiplayer);
        begin_ = prepare("BEGIN IMMEDIATE");
        commit_ = prepare("COMMIT");
    }

    void begin() { once(begin_.get(), "cannot begin a transaction"); }
    void commit() { once(commit_.get(), "cannot commit"); }
    void rollback() { sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr); }

    // Copies what the log holds into the database file; the number of frames the log held.
    int checkpoint(Checkpoint mode) {
        int logged = 0;
        if (mode == Checkpoint::Restart) {
            // Readers finish within a millisecond: poll often, and give up after about a
            // second rather than keep the writer waiting.
            sqlite3_busy_handler(
                db_.get(),
                [](void*, int tries) {
                    std::this_thread::sleep_for(std::chrono::microseconds(50));
                    return tries < 20000 ? 1 : 0;
                },
                nullptr);
        }
        sqlite3_wal_checkpoint_v2(
            db_.get(), nullptr,
            mode == Checkpoint::Restart ? SQLITE_CHECKPOINT_RESTART : SQLITE_CHECKPOINT_PASSIVE,
            &logged, nullptr);
        if (mode == Checkpoint::Restart)
            sqlite3_busy_timeout(db_.get(), kBusyMilliseconds);
        return logged;
    }

    // Flushes the database file to the disk. A checkpoint that cannot copy the whole log (a
    // reader holds an older snapshot) leaves its copies unflushed: flushed here, beside the
    // writer, they do not lengthen the last step.
    void syncDatabaseFile() {
        sqlite3_file* file = nullptr;
        if (sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_FILE_POINTER, &file) ==
                SQLITE_OK &&
            file && file->pMethods) {
            file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);
        }
    }

    void post(const PlayerPost& p, std::int64_t since) {
        Binder bind{*this, post_.get()};
        bind.text(1, p.idUser);
        bind.text(2, p.name);
        bind.text(3, p.avatar);
        bind.text(4, p.country);
        bind.number(5, p.score);
        bind.number(6, since);
        bind.number(7, p.win);
        bind.number(8, p.lose);
        bind.number(9, p.fail);
        if (sqlite3_step(post_.get()) != SQLITE_DONE)
            fail("cannot store a post");
    }

    std::vector<RankingRow> world(int limit) {
        Binder bind{*this, world_.get()};
        bind.number(1, limit);
        return rows(world_.get());
    }
    std::vector<RankingRow> country(const std::string& code, int limit) {
        Binder bind{*this, country_.get()};
        bind.text(1, code);
        bind.number(2, limit);
        return rows(country_.get());
    }
    std::vector<RankingRow> multiplayer(int limit) {
        Binder bind{*this, multiplayer_.get()};
        bind.number(1, limit);
        return rows(multiplayer_.get());
    }

  private:
    // Binds the parameters of one use of a statement and resets it afterwards.
    struct Binder {
        Connection& connection;
        sqlite3_stmt* statement;
        ~Binder() {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
        void text(int index, const std::string& value) {
            check(sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()),
                                    SQLITE_TRANSIENT));
        }
        void number(int index, std::int64_t value) {
            check(sqlite3_bind_int64(statement, index, value));
        }
        void check(int result) {
            if (result != SQLITE_OK)
                connection.fail("cannot bind a parameter");
        }
    };

    static std::string column(sqlite3_stmt* statement, int index) {
        const auto* text = sqlite3_column_text(statement, index);
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  static_cast<size_t>(sqlite3_column_bytes(statement, index)))
                    : std::string();
    }

    std::vector<RankingRow> rows(sqlite3_stmt* statement) {
        std::vector<RankingRow> result;
        int step;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            result.push_back(
                {column(statement, 0), column(statement, 1), sqlite3_column_int64(statement, 2)});
        }
        if (step != SQLITE_DONE)
            fail("cannot read a list");
        return result;
    }

    void run(const char* sql) {
        if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(std::string("cannot run ") + sql);
    }
    // Runs a statement that returns no rows.
    void once(sqlite3_stmt* statement, const char* what) {
        const int result = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (result != SQLITE_DONE)
            fail(what);
    }
    Statement prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement,
                               nullptr) != SQLITE_OK) {
            fail("cannot prepare a query");
        }
        return Statement(statement);
    }
    [[noreturn]] void fail(const std::string& what) const {
        throw StoreError("sqlite: " + what + ": " +
                         (db_ ? sqlite3_errmsg(db_.get()) : "out of memory"));
    }

    Database db_;
    Statement post_, world_, country_, multiplayer_, begin_, commit_;
};

// The writer thread and its queue of posts. It holds `writing` while it stores a batch.
class BatchWriter {
  public:
    BatchWriter(std::unique_ptr<Connection> connection, std::mutex& writing)
        : connection_(std::move(connection)), writing_(writing), thread_([this] { write(); }) {}
    ~BatchWriter() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    BatchWriter(const BatchWriter&) = delete;
    BatchWriter& operator=(const BatchWriter&) = delete;

    // Returns once the post is stored; throws StoreError when it could not be.
    void post(const PlayerPost& p) {
        Pending pending{&p, nowMicroseconds(), {}};
        std::future<void> stored = pending.done.get_future();
        {
            std::lock_guard lock(mutex_);
            waiting_.push_back(&pending);
        }
        wake_.notify_one();
        stored.get();
    }

  private:
    struct Pending {
        const PlayerPost* post;
        std::int64_t since;
        std::promise<void> done;
    };

    void write() {
        std::vector<Pending*> batch;
        while (true) {
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
                if (waiting_.empty())
                    return;  // stopping, and every post answered
                batch.swap(waiting_);
            }
            std::exception_ptr failure;
            try {
                const std::lock_guard writing(writing_);
                connection_->begin();
                for (const Pending* pending : batch)
                    connection_->post(*pending->post, pending->since);
                connection_->commit();
            } catch (const StoreError&) {
                connection_->rollback();
                failure = std::current_exception();
            }
            for (Pending* pending : batch) {
                // The poster frees its Pending once answered: answer through a promise of ours.
                std::promise<void> done = std::move(pending->done);
                if (failure)
                    done.set_exception(failure);
                else
                    done.set_value();
            }
            batch.clear();
        }
    }

    std::unique_ptr<Connection> connection_;
    std::mutex& writing_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Pending*> waiting_;
    bool stopping_ = false;
    std::thread thread_;
};

// Folds the log back into the database file four times a second: first beside the writer, in
// a few passes that copy nearly all of it, then holding `writing` for the little written
// meanwhile. That last step also waits for the readers of older snapshots (readers always run,
// and one of them on an older snapshot keeps the log from starting over), so the writer's next
// transaction starts the log again from its beginning and it does not grow while posts and
// lists keep coming. Posts wait only for that last step, a millisecond or a few.
class Checkpointer {
  public:
    Checkpointer(std::unique_ptr<Connection> connection, std::mutex& writing)
        : connection_(std::move(connection)), writing_(writing), thread_([this] { run(); }) {}
    ~Checkpointer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
        checkpoint();
    }
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

  private:
    void run() {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, kInterval, [&] { return stopping_; })) {
            lock.unlock();
            checkpoint();
            lock.lock();
        }
    }
    void checkpoint() {
        // Each pass copies what was written while the pass before it ran: once that is
        // little, so is what the last step finds.
        int logged = connection_->checkpoint(Checkpoint::Beside);
        for (int pass = 1; pass < kMostPassesBeside; ++pass) {
            const int before = logged;
            logged = connection_->checkpoint(Checkpoint::Beside);
            if (logged - before <= kFewFrames)
                break;
        }
        connection_->syncDatabaseFile();
        const std::lock_guard writing(writing_);
        connection_->checkpoint(Checkpoint::Restart);
    }

    // Often enough that the log stays within its size limit even under tens of thousands of
    // requests a second; each last step is then shorter too.
    static constexpr auto kInterval = std::chrono::milliseconds(250);
    static constexpr int kMostPassesBeside = 4;
    static constexpr int kFewFrames = 64;

    std::unique_ptr<Connection> connection_;
    std::mutex& writing_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

class SqliteScoreStore final : public ScoreStore {
  public:
    // The writer's connection, the first, opens the file and creates the tables, so a bad path
    // fails here.
    explicit SqliteScoreStore(const std::string& file)
        : pool_([file] { return std::make_unique<Connection>(file, Tables::exist); }),
          writer_(std::make_unique<Connection>(file, Tables::create), writing_),
          checkpointer_(std::make_unique<Connection>(file, Tables::exist), writing_) {}

    void post(const PlayerPost& p) override { writer_.post(p); }
    std::vector<RankingRow> world(int limit) override { return pool_.lease()->world(limit); }
    std::vector<RankingRow> country(const std::string& code, int limit) override {
        return pool_.lease()->country(code, limit);
    }
    std::vector<RankingRow> multiplayer(int limit) override {
        return pool_.lease()->multiplayer(limit);
    }

  private:
    ConnectionPool<Connection> pool_;
    std::mutex writing_;  // held while the log is written or emptied
    BatchWriter writer_;
    Checkpointer checkpointer_;
};

}  // namespace

std::unique_ptr<ScoreStore> openSqliteScoreStore(const std::string& file) {
    return std::make_unique<SqliteScoreStore>(file);
}

}  // namespace tl::score
