// Opening the settings store: the file in its folder, set aside when damaged, tried again when
// locked, its stale read-only log companions replaced, and an in-memory store when nothing else
// works.

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/base/file_replace.h"
#include "platform/base/log.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/sqlite_errors.h"

namespace tl {
namespace {

using storage::isBusy;
using storage::isDamage;
using storage::sqliteMessage;

// At start a locked file is tried this many times, each waiting this long.
constexpr int kOpenAttempts = 8;
constexpr int kOpenWaitMs = 250;

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// Renames the store file and its log companions out of the way; returns the new name.
std::filesystem::path moveAside(const std::filesystem::path& file) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    std::filesystem::path aside = withSuffix(file, ".bad-" + std::to_string(stamp));
    for (int n = 1; std::filesystem::exists(aside); ++n)
        aside = withSuffix(file, ".bad-" + std::to_string(stamp) + "-" + std::to_string(n));
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        Log::error("settings store: could not move " + file.string() + " aside (" + ec.message() +
                   "); removing it");
        std::filesystem::remove(file, ec);
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path companion = withSuffix(file, suffix);
        if (!std::filesystem::exists(companion, ec))
            continue;
        std::filesystem::rename(companion, withSuffix(aside, suffix), ec);
        if (ec)
            std::filesystem::remove(companion, ec);
    }
    return aside;
}

// Whether another process has the store open: SQLite holds a lock on the file while it does.
bool inUseElsewhere(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    const bool inUse = ::fcntl(fd, F_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
    ::close(fd);
    return inUse;
}

// A "-wal" or "-shm" this process may not write makes the store read-only. When it was left by
// a process that has gone and the folder is writable, it is replaced by a writable copy of
// itself: the log keeps every committed write, and SQLite rebuilds the index from the log.
void replaceStaleCompanions(const std::filesystem::path& file) {
    if (::access(file.parent_path().c_str(), W_OK) != 0)
        return;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path companion = withSuffix(file, suffix);
        if (::access(companion.c_str(), F_OK) != 0 || ::access(companion.c_str(), W_OK) == 0)
            continue;
        if (inUseElsewhere(file)) {
            Log::warning("settings store: " + companion.string() +
                         " is read-only and the store is open in another process; left alone");
            return;
        }
        std::ifstream in(companion, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::string error;
        if (!in || !replaceFileContents(companion, bytes.str(), error)) {
            Log::error("settings store: cannot replace the read-only " + companion.string() +
                       (error.empty() ? "" : " (" + error + ")"));
            continue;
        }
        Log::warning("settings store: replaced the read-only " + companion.string() +
                     ", left by a process that has gone, by a writable copy");
    }
}

}  // namespace

std::filesystem::path SettingsStore::defaultDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "tramloop";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "tramloop";
    }
    return std::filesystem::path("tramloop-data");
}

bool SettingsStore::isStoreFile(const std::filesystem::path& directory,
                                const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path folder =
        std::filesystem::weakly_canonical(std::filesystem::absolute(directory, ec), ec);
    const std::filesystem::path target =
        std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    const auto isStoreName = [](const std::filesystem::path& p) {
        return p.filename().string().starts_with(kFileName);
    };
    if (target.parent_path() == folder && isStoreName(target))
        return true;
    if (!std::filesystem::exists(target, ec))
        return false;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (isStoreName(entry.path()) && std::filesystem::equivalent(entry.path(), target, ec))
            return true;
    }
    return false;
}

sqlite3* SettingsStore::openFile(const std::filesystem::path& file, OpenError& error) {
    sqlite3* db = nullptr;
    const int code =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        error = {isDamage(code) ? OpenError::Kind::damaged : OpenError::Kind::other,
                 sqliteMessage(db, code)};
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenWaitMs);
    return db;
}

// Puts the file in log mode and checks that it is a readable settings store.
bool SettingsStore::prepareSchema(sqlite3* db, OpenError& error) {
    auto fail = [&](int code) {
        const OpenError::Kind kind = isDamage(code) ? OpenError::Kind::damaged
                                     : isBusy(code) ? OpenError::Kind::busy
                                                    : OpenError::Kind::other;
        error = {kind, sqliteMessage(db, code)};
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
        error = {OpenError::Kind::other,
                 "could not switch to write-ahead logging (mode " + mode + ")"};
        return false;
    }
    if (!run("PRAGMA synchronous=FULL", nullptr))
        return false;
    std::string check;
    if (!run("PRAGMA quick_check", &check))
        return false;
    if (check != "ok") {
        error = {OpenError::Kind::damaged, "integrity check failed: " + check};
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
    replaceStaleCompanions(file);

    bool setAside = false;
    for (int attempt = 1;; ++attempt) {
        OpenError error;
        sqlite3* db = openFile(file, error);
        if (db && prepareSchema(db, error)) {
            auto store = std::unique_ptr<SettingsStore>(new SettingsStore(db, file));
            if (store->prepared()) {
                store->checkWritable();
                return store;
            }
            error = {OpenError::Kind::damaged, "its settings table has another shape"};
            store.reset();
        } else if (db) {
            sqlite3_close(db);
        }
        if (error.kind == OpenError::Kind::busy && attempt < kOpenAttempts)
            continue;  // each try waited for the lock already
        if (error.kind == OpenError::Kind::damaged && !setAside) {
            const auto aside = moveAside(file);
            Log::error("settings store: " + file.string() + " is damaged (" + error.text +
                       "); kept it as " + aside.string() + " and started a fresh store");
            setAside = true;
            continue;
        }
        const std::string why = "cannot use " + file.string() + " (" + error.text + ")";
        Log::error("settings store: " + why + "; settings are kept in memory only");
        auto memory = openInMemory();
        memory->problem_ = why;
        return memory;
    }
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

}  // namespace tl
