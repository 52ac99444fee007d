#include "platform/storage/settings_store.h"

#include <sqlite3.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/base/log.h"
#include "platform/base/utf8.h"
#include "platform/storage/sqlite_errors.h"

namespace tl {
namespace {

using storage::isBusy;
using storage::isDamage;
using storage::sqliteMessage;

// Log pages after which flush() folds the log back into the main file.
constexpr int kCheckpointFrames = 1000;
// How long one try of a write waits for another process that holds the file: a frame never
// waits longer than this on a write.
constexpr int kWriteWaitMs = 3;
// Readers are only held up by another process's recovery or checkpoint, which are short; a
// read that gave up would hand the game a default in place of the player's progress.
constexpr int kReadWaitMs = 250;
// The last try at exit waits this long for a lock.
constexpr int kSettleWaitMs = 2000;
// A lock held for this many tries in a row (about five seconds of frames) is worth telling.
constexpr int kBusyTriesBeforeNotice = 300;
// A store that refuses writes is tried again after this many retries (about two seconds).
constexpr int kFailedRetryInterval = 120;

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

    // Binds the key (and optionally a value) for one use; reset() on scope end.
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
        void bind(int index, const Value& value) {
            if (const auto* text = std::get_if<std::string>(&value))
                bindText(index, *text);
            else if (const auto* whole = std::get_if<std::int64_t>(&value))
                sqlite3_bind_int64(stmt_, index, *whole);
            else
                sqlite3_bind_double(stmt_, index, std::get<double>(value));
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

bool SettingsStore::prepared() const {
    return statements_->valid();
}

void SettingsStore::Changes::append(Changes later) {
    if (later.clearAll) {
        clearAll = true;
        byKey.clear();
    }
    for (auto& [key, value] : later.byKey)
        byKey.insert_or_assign(key, std::move(value));
}

SettingsStore::SettingsStore(sqlite3* db, std::filesystem::path file)
    : db_(db), file_(std::move(file)), statements_(std::make_unique<Statements>(db)) {
    sqlite3_busy_timeout(db_, kReadWaitMs);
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

// A file may open and read fine yet refuse every write (a read-only file or log): find out now
// rather than at the first save.
void SettingsStore::checkWritable() {
    if (sqlite3_db_readonly(db_, "main") == 1) {
        failing_ = true;
        noticeProblem("cannot write " + file_.string() + " (the file is read-only)");
        return;
    }
    sqlite3_busy_timeout(db_, kWriteWaitMs);
    const int code = execute("BEGIN IMMEDIATE");
    sqlite3_busy_timeout(db_, kReadWaitMs);
    if (code == SQLITE_OK) {
        execute("ROLLBACK");
        return;
    }
    if (isBusy(code))  // a lock is only a wait; writes take their turn
        return;
    failing_ = true;
    noticeProblem("cannot write " + file_.string() + " (" + sqliteMessage(db_, code) + ")");
}

SettingsStore::~SettingsStore() {
    settle();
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
    Log::error("settings store: " + Log::quote(what) + ": " + sqliteMessage(db_, code) +
               (isDamage(code) ? " (the file is damaged; it is set aside at the next start)" : ""));
}

std::optional<std::optional<SettingsStore::Value>> SettingsStore::overlaid(
    std::string_view key) const {
    for (const Changes* changes : {&group_, &pending_}) {
        if (const auto found = changes->byKey.find(key); found != changes->byKey.end())
            return found->second;
        if (changes->clearAll)
            return std::optional<Value>();
    }
    return std::nullopt;
}

std::optional<SettingsStore::Value> SettingsStore::lookup(std::string_view key) const {
    if (auto change = overlaid(key))
        return *change;
    Statement::Use use(statements_->get);
    use.bindText(1, key);
    const int code = sqlite3_step(use.get());
    if (code != SQLITE_ROW) {
        if (code != SQLITE_DONE)
            report(code, key);
        return std::nullopt;
    }
    switch (sqlite3_column_type(use.get(), 0)) {
        case SQLITE_INTEGER:
            return Value(static_cast<std::int64_t>(sqlite3_column_int64(use.get(), 0)));
        case SQLITE_FLOAT:
            return Value(sqlite3_column_double(use.get(), 0));
        case SQLITE_NULL:
            return std::nullopt;
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
            return Value(std::string(text ? text : "",
                                     static_cast<size_t>(sqlite3_column_bytes(use.get(), 0))));
        }
    }
}

bool SettingsStore::hasKey(std::string_view key) const {
    return lookup(key).has_value();
}

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
    const std::optional<Value> value = lookup(key);
    if (const auto* text = value ? std::get_if<std::string>(&*value) : nullptr)
        return *text;
    return std::string(fallback);
}

int SettingsStore::getInt(std::string_view key, int fallback) const {
    const std::optional<Value> value = lookup(key);
    if (const auto* whole = value ? std::get_if<std::int64_t>(&*value) : nullptr) {
        if (*whole >= INT_MIN && *whole <= INT_MAX)
            return static_cast<int>(*whole);
    }
    return fallback;
}

float SettingsStore::getFloat(std::string_view key, float fallback) const {
    const std::optional<Value> value = lookup(key);
    if (const auto* real = value ? std::get_if<double>(&*value) : nullptr)
        return static_cast<float>(*real);
    return fallback;
}

std::optional<std::string> SettingsStore::getText(std::string_view key) const {
    const std::optional<Value> value = lookup(key);
    if (!value)
        return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&*value))
        return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&*value))
        return std::to_string(*whole);
    // The form SQLite itself gives a float read as text.
    char buffer[64];
    sqlite3_snprintf(sizeof buffer, buffer, "%!.15g", std::get<double>(*value));
    return std::string(buffer);
}

std::vector<std::string> SettingsStore::keys() const {
    std::set<std::string, std::less<>> result;
    if (!pending_.clearAll && !group_.clearAll) {
        Statement::Use use(statements_->keys);
        int code;
        while ((code = sqlite3_step(use.get())) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
            result.emplace(text, static_cast<size_t>(sqlite3_column_bytes(use.get(), 0)));
        }
        if (code != SQLITE_DONE)
            report(code, "listing keys");
    }
    for (const Changes* changes : {&pending_, &group_}) {
        if (changes->clearAll)
            result.clear();
        for (const auto& [key, value] : changes->byKey) {
            if (value)
                result.insert(key);
            else
                result.erase(key);
        }
    }
    return {result.begin(), result.end()};
}

// ---- writing -------------------------------------------------------------------------------

void SettingsStore::setString(std::string_view key, std::string_view value) {
    change(key, Value(std::string(value)));
}

void SettingsStore::setInt(std::string_view key, int value) {
    change(key, Value(static_cast<std::int64_t>(value)));
}

void SettingsStore::setFloat(std::string_view key, float value) {
    change(key, Value(static_cast<double>(value)));
}

void SettingsStore::deleteKey(std::string_view key) {
    change(key, std::nullopt);
}

void SettingsStore::deleteAll() {
    group_.clearAll = true;
    group_.byKey.clear();
    if (groupDepth_ == 0)
        submit();
}

void SettingsStore::change(std::string_view key, std::optional<Value> value) {
    group_.byKey.insert_or_assign(std::string(key), std::move(value));
    if (groupDepth_ == 0)
        submit();
}

void SettingsStore::writeGroup(const std::function<void()>& writes) {
    if (groupDepth_ > 0) {  // already inside a group: it lands with the outer one
        writes();
        return;
    }
    ++groupDepth_;
    try {
        writes();
    } catch (...) {
        --groupDepth_;
        group_ = {};
        throw;
    }
    --groupDepth_;
    submit();
}

// The open group joins the pending writes; with nothing before it, it tries to land now.
// Behind earlier pending writes it waits for their next try, so one frame tries once.
void SettingsStore::submit() {
    if (group_.empty())
        return;
    const bool waiting = !pending_.empty();
    pending_.append(std::exchange(group_, {}));
    if (!waiting)
        land(kWriteWaitMs);
}

int SettingsStore::execute(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

int SettingsStore::writeChanges(const Changes& changes, int waitMs) {
    sqlite3_busy_timeout(db_, waitMs);
    int code = execute("BEGIN IMMEDIATE");
    sqlite3_busy_timeout(db_, kReadWaitMs);
    if (code != SQLITE_OK)
        return code;
    const auto step = [](const Statement::Use& use) {
        const int result = sqlite3_step(use.get());
        return result == SQLITE_DONE ? SQLITE_OK : result;
    };
    if (changes.clearAll)
        code = step(Statement::Use(statements_->removeAll));
    for (auto it = changes.byKey.begin(); code == SQLITE_OK && it != changes.byKey.end(); ++it) {
        if (it->second) {
            Statement::Use use(statements_->put);
            use.bindText(1, it->first);
            use.bind(2, *it->second);
            code = step(use);
        } else {
            Statement::Use use(statements_->remove);
            use.bindText(1, it->first);
            code = step(use);
        }
    }
    if (code == SQLITE_OK)
        code = execute("COMMIT");
    if (code != SQLITE_OK && !sqlite3_get_autocommit(db_))
        execute("ROLLBACK");
    return code;
}

// With debug logging on, each try and each landing is logged with the changes it holds, so a
// process killed at any moment leaves a record of what it had saved ("wrote #n").
void SettingsStore::logAttempt(const Changes& changes) const {
    nlohmann::json byKey = nlohmann::json::object();
    for (const auto& [key, value] : changes.byKey) {
        nlohmann::json& entry = byKey[escapeInvalidUtf8(key)];
        if (!value)
            continue;  // null: deleted
        std::visit(
            [&entry](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    entry = escapeInvalidUtf8(v);
                else
                    entry = v;
            },
            *value);
    }
    const nlohmann::json record = {{"clearAll", changes.clearAll}, {"changes", byKey}};
    Log::write(LogLevel::debug,
               "settings store: writing #" + std::to_string(attempts_) + " " + record.dump());
}

void SettingsStore::land(int waitMs) {
    if (pending_.empty())
        return;
    ++attempts_;
    const bool traced = Log::enabled(LogLevel::debug);
    if (traced)
        logAttempt(pending_);
    const int code = writeChanges(pending_, waitMs);
    if (code == SQLITE_OK) {
        if (traced)
            Log::write(LogLevel::debug, "settings store: wrote #" + std::to_string(attempts_));
        if (failing_ || busyTries_ >= kBusyTriesBeforeNotice)
            Log::info("settings store: writing works again; the changes kept meanwhile are saved");
        pending_ = {};
        busyTries_ = 0;
        failing_ = false;
        return;
    }
    if (isBusy(code)) {
        if (++busyTries_ == kBusyTriesBeforeNotice)
            noticeProblem(file_.string() + " has been locked by another process for a while");
        return;
    }
    waitBeforeRetry_ = kFailedRetryInterval;
    if (!failing_) {
        failing_ = true;
        noticeProblem("cannot write " + file_.string() + " (" + sqliteMessage(db_, code) + ")");
    }
}

void SettingsStore::noticeProblem(std::string why) {
    Log::error("settings store: " + why + "; changes are kept in memory until they can be saved");
    if (problem_.empty())
        problem_ = std::move(why);
}

std::string SettingsStore::takeSaveProblem() {
    if (problemTaken_ || problem_.empty())
        return {};
    problemTaken_ = true;
    return problem_;
}

void SettingsStore::flush() {
    if (logFrames_ < kCheckpointFrames || groupDepth_ > 0 || !pending_.empty())
        return;
    int logged = 0;
    int folded = 0;
    const int code =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &folded);
    if (code != SQLITE_OK && !isBusy(code))
        report(code, "checkpoint");
    // A reader in another process may hold back part of the log; try again next time.
    if (code == SQLITE_OK && logged == folded)
        logFrames_ = 0;
}

// ---- writes that could not land ------------------------------------------------------------

void SettingsStore::retryPending() {
    if (pending_.empty() || groupDepth_ > 0)
        return;
    if (failing_ && waitBeforeRetry_-- > 0)
        return;
    land(kWriteWaitMs);
}

std::size_t SettingsStore::pendingKeys() const {
    return pending_.byKey.size() + (pending_.clearAll ? 1 : 0);
}

void SettingsStore::settle() {
    if (groupDepth_ > 0)
        return;
    if (!pending_.empty()) {
        land(kSettleWaitMs);
        if (!pending_.empty()) {
            Log::error("settings store: " + std::to_string(pendingKeys()) +
                       " changed keys could not be saved to " + file_.string());
        }
    }
    checkpoint();
}

void SettingsStore::checkpoint() {
    if (file_.empty() || groupDepth_ > 0 || failing_)
        return;
    const int code =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (code == SQLITE_OK)
        logFrames_ = 0;
    else if (!isBusy(code))
        report(code, "checkpoint");
}

}  // namespace tl
