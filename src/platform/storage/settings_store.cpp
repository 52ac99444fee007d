#include "platform/storage/settings_store.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <system_error>

#include "platform/base/log.h"

namespace tl {
namespace {

// Log pages after which flush() folds the log back into the main file.
constexpr int kCheckpointFrames = 1000;
// How long a write waits for another process that holds the file.
constexpr int kBusyTimeoutMs = 2000;

bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string sqliteMessage(sqlite3* db, int code) {
    std::string text = sqlite3_errstr(code);
    if (db) {
        const char* detail = sqlite3_errmsg(db);
        if (detail && text != detail)
            text += std::string(": ") + detail;
    }
    return text;
}

// Renames the store file and its log companions out of the way; returns the new name.
std::filesystem::path moveAside(const std::filesystem::path& file) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    std::filesystem::path aside = file;
    aside += ".bad-" + std::to_string(stamp);
    for (int n = 1; std::filesystem::exists(aside); ++n) {
        aside = file;
        aside += ".bad-" + std::to_string(stamp) + "-" + std::to_string(n);
    }
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        Log::error("settings store: could not move " + file.string() + " aside (" + ec.message() +
                   "); removing it");
        std::filesystem::remove(file, ec);
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path companion = file;
        companion += suffix;
        if (!std::filesystem::exists(companion, ec))
            continue;
        std::filesystem::path companionAside = aside;
        companionAside += suffix;
        std::filesystem::rename(companion, companionAside, ec);
        if (ec)
            std::filesystem::remove(companion, ec);
    }
    return aside;
}

std::unique_ptr<SettingsStore>& currentSlot() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

}  // namespace

// One prepared statement, reset after each use.
class SettingsStore::Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) !=
            SQLITE_OK) {
            stmt_ = nullptr;
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    bool valid() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }

    // Binds the key (and optionally a value binder) for one use; reset() on scope end.
    class Use {
      public:
        explicit Use(const Statement& s) : stmt_(s.stmt_) {}
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        ~Use() {
            sqlite3_reset(stmt_);
            sqlite3_clear_bindings(stmt_);
        }
        sqlite3_stmt* get() const { return stmt_; }
        void bindText(int index, std::string_view text) {
            sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        }

      private:
        sqlite3_stmt* stmt_;
    };

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

struct SettingsStore::Statements {
    explicit Statements(sqlite3* db)
        : get(db, "SELECT value FROM settings WHERE key = ?1"),
          put(db,
              "INSERT INTO settings(key, value) VALUES(?1, ?2) "
              "ON CONFLICT(key) DO UPDATE SET value = excluded.value"),
          remove(db, "DELETE FROM settings WHERE key = ?1"),
          removeAll(db, "DELETE FROM settings"),
          keys(db, "SELECT key FROM settings ORDER BY key") {}

    bool valid() const {
        return get.valid() && put.valid() && remove.valid() && removeAll.valid() && keys.valid();
    }

    Statement get, put, remove, removeAll, keys;
};

// ---- opening -------------------------------------------------------------------------------

std::filesystem::path SettingsStore::defaultDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "tramloop";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "tramloop";
    }
    return std::filesystem::path("tramloop-data");
}

sqlite3* SettingsStore::openFile(const std::filesystem::path& file, OpenError& error) {
    sqlite3* db = nullptr;
    const int code =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        error = {isDamage(code), sqliteMessage(db, code)};
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

// Puts the file in log mode and checks that it is a readable settings store.
bool SettingsStore::prepareSchema(sqlite3* db, OpenError& error) {
    auto fail = [&](int code) {
        error = {isDamage(code), sqliteMessage(db, code)};
        return false;
    };
    // Runs one statement; `out` gets the first column of its first row.
    auto run = [&](const char* sql, std::string* out) {
        sqlite3_stmt* stmt = nullptr;
        int code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        if (code == SQLITE_OK) {
            while ((code = sqlite3_step(stmt)) == SQLITE_ROW) {
                if (!out)
                    continue;
                const auto* text = sqlite3_column_text(stmt, 0);
                *out = text ? reinterpret_cast<const char*>(text) : "";
                out = nullptr;
            }
        }
        sqlite3_finalize(stmt);
        return code == SQLITE_DONE ? true : fail(code);
    };

    std::string mode;
    if (!run("PRAGMA journal_mode=WAL", &mode))
        return false;
    if (mode != "wal" && mode != "memory") {
        error = {false, "could not switch to write-ahead logging (mode " + mode + ")"};
        return false;
    }
    if (!run("PRAGMA synchronous=FULL", nullptr))
        return false;
    std::string check;
    if (!run("PRAGMA quick_check", &check))
        return false;
    if (check != "ok") {
        error = {true, "integrity check failed: " + check};
        return false;
    }
    return run(
        "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) "
        "WITHOUT ROWID",
        nullptr);
}

std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& directory) {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    const std::filesystem::path file = directory / kFileName;

    for (int attempt = 0; attempt < 2; ++attempt) {
        OpenError error;
        sqlite3* db = openFile(file, error);
        if (db && prepareSchema(db, error)) {
            auto store = std::unique_ptr<SettingsStore>(new SettingsStore(db, file));
            if (store->statements_->valid())
                return store;
            error = {true, "its settings table has another shape"};
            store.reset();
        } else if (db) {
            sqlite3_close(db);
        }
        if (!error.damaged || attempt > 0) {
            Log::error("settings store: cannot use " + file.string() + " (" + error.text +
                       "); settings are kept in memory only");
            break;
        }
        const auto aside = moveAside(file);
        Log::error("settings store: " + file.string() + " is damaged (" + error.text +
                   "); kept it as " + aside.string() + " and started a fresh store");
    }
    return openInMemory();
}

std::unique_ptr<SettingsStore> SettingsStore::openInMemory() {
    OpenError error;
    sqlite3* db = openFile(":memory:", error);
    if (!db || !prepareSchema(db, error)) {
        // Only an allocation failure gets here; nothing sensible can go on without memory.
        Log::error("settings store: cannot open an in-memory store: " + error.text);
        std::abort();
    }
    return std::unique_ptr<SettingsStore>(new SettingsStore(db, {}));
}

SettingsStore::SettingsStore(sqlite3* db, std::filesystem::path file)
    : db_(db), file_(std::move(file)), statements_(std::make_unique<Statements>(db)) {
    // Counting log pages ourselves also turns off SQLite's own checkpoint-on-commit, so a
    // write never pays for folding the log; flush() does that.
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int frames) {
            static_cast<SettingsStore*>(self)->logFrames_ = frames;
            return SQLITE_OK;
        },
        this);
}

SettingsStore::~SettingsStore() {
    statements_.reset();
    // The last connection to close folds the log into the file and removes it.
    sqlite3_close(db_);
}

// ---- the process-wide store ----------------------------------------------------------------

SettingsStore& SettingsStore::current() {
    auto& slot = currentSlot();
    if (!slot)
        slot = openInMemory();
    return *slot;
}

SettingsStore& SettingsStore::openCurrent(const std::filesystem::path& directory) {
    auto& slot = currentSlot();
    slot.reset();  // close first, so reopening the same file sees everything written
    slot = open(directory);
    Log::info("settings store: " +
              (slot->file().empty() ? std::string("in memory") : slot->file().string()));
    return *slot;
}

void SettingsStore::setCurrent(std::unique_ptr<SettingsStore> store) {
    currentSlot() = store ? std::move(store) : openInMemory();
}

// ---- reading -------------------------------------------------------------------------------

void SettingsStore::report(int code, std::string_view what) const {
    Log::error("settings store: " + std::string(what) + ": " + sqliteMessage(db_, code) +
               (isDamage(code) ? " (the file is damaged; it is set aside at the next start)" : ""));
}

bool SettingsStore::hasKey(std::string_view key) const {
    Statement::Use use(statements_->get);
    use.bindText(1, key);
    const int code = sqlite3_step(use.get());
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        report(code, key);
    return code == SQLITE_ROW;
}

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
    Statement::Use use(statements_->get);
    use.bindText(1, key);
    const int code = sqlite3_step(use.get());
    if (code == SQLITE_ROW && sqlite3_column_type(use.get(), 0) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
        return std::string(text, static_cast<size_t>(sqlite3_column_bytes(use.get(), 0)));
    }
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        report(code, key);
    return std::string(fallback);
}

int SettingsStore::getInt(std::string_view key, int fallback) const {
    Statement::Use use(statements_->get);
    use.bindText(1, key);
    const int code = sqlite3_step(use.get());
    if (code == SQLITE_ROW && sqlite3_column_type(use.get(), 0) == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(use.get(), 0);
        if (value >= INT_MIN && value <= INT_MAX)
            return static_cast<int>(value);
    }
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        report(code, key);
    return fallback;
}

float SettingsStore::getFloat(std::string_view key, float fallback) const {
    Statement::Use use(statements_->get);
    use.bindText(1, key);
    const int code = sqlite3_step(use.get());
    if (code == SQLITE_ROW && sqlite3_column_type(use.get(), 0) == SQLITE_FLOAT) {
        return static_cast<float>(sqlite3_column_double(use.get(), 0));
    }
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        report(code, key);
    return fallback;
}

std::optional<std::string> SettingsStore::getText(std::string_view key) const {
    Statement::Use use(statements_->get);
    use.bindText(1, key);
    const int code = sqlite3_step(use.get());
    if (code != SQLITE_ROW) {
        if (code != SQLITE_DONE)
            report(code, key);
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(use.get(), 0)));
}

std::vector<std::string> SettingsStore::keys() const {
    std::vector<std::string> result;
    Statement::Use use(statements_->keys);
    int code;
    while ((code = sqlite3_step(use.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
        result.emplace_back(text, static_cast<size_t>(sqlite3_column_bytes(use.get(), 0)));
    }
    if (code != SQLITE_DONE)
        report(code, "listing keys");
    return result;
}

// ---- writing -------------------------------------------------------------------------------

void SettingsStore::runWrite(sqlite3_stmt* stmt, std::string_view what) {
    if (const int code = sqlite3_step(stmt); code != SQLITE_DONE)
        report(code, what);
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    Statement::Use use(statements_->put);
    use.bindText(1, key);
    use.bindText(2, value);
    runWrite(use.get(), key);
}

void SettingsStore::setInt(std::string_view key, int value) {
    Statement::Use use(statements_->put);
    use.bindText(1, key);
    sqlite3_bind_int64(use.get(), 2, value);
    runWrite(use.get(), key);
}

void SettingsStore::setFloat(std::string_view key, float value) {
    Statement::Use use(statements_->put);
    use.bindText(1, key);
    sqlite3_bind_double(use.get(), 2, static_cast<double>(value));
    runWrite(use.get(), key);
}

void SettingsStore::deleteKey(std::string_view key) {
    Statement::Use use(statements_->remove);
    use.bindText(1, key);
    runWrite(use.get(), key);
}

void SettingsStore::deleteAll() {
    Statement::Use use(statements_->removeAll);
    runWrite(use.get(), "every key");
}

void SettingsStore::execute(const char* sql) {
    if (const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); code != SQLITE_OK) {
        report(code, sql);
    }
}

void SettingsStore::begin() {
    execute("BEGIN IMMEDIATE");
}
void SettingsStore::commit() {
    execute("COMMIT");
}
void SettingsStore::rollback() {
    if (!sqlite3_get_autocommit(db_))
        execute("ROLLBACK");
}

void SettingsStore::writeGroup(const std::function<void()>& writes) {
    if (groupDepth_ > 0) {  // already inside a group: it commits with the outer one
        writes();
        return;
    }
    begin();
    ++groupDepth_;
    try {
        writes();
    } catch (...) {
        --groupDepth_;
        rollback();
        throw;
    }
    --groupDepth_;
    commit();
}

void SettingsStore::flush() {
    if (logFrames_ < kCheckpointFrames || groupDepth_ > 0)
        return;
    int logged = 0;
    int folded = 0;
    const int code =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &folded);
    if (code != SQLITE_OK && (code & 0xff) != SQLITE_BUSY)
        report(code, "checkpoint");
    // A reader in another process may hold back part of the log; try again next time.
    if (code == SQLITE_OK && logged == folded)
        logFrames_ = 0;
}

}  // namespace tl
