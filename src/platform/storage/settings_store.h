#pragma once
// The stored-settings store: strings, whole numbers and floats by key, kept in one SQLite file
// that survives the process being killed at any moment.
//
// Durability: the database runs in write-ahead-log mode with synchronous=FULL, and every write
// (or write group) lands as one transaction. When a write lands, its log frames are on disk, so
// neither a killed process nor a power cut loses it, and a torn write is never visible: SQLite
// ignores a log tail whose checksum does not match. flush() folds the log back into the main
// file once it has grown; checkpoint() also truncates it (the game going to the background).
//
// Writes that cannot land at once (another process holds the file, or the file refuses writes:
// read-only, a full disk) stay pending in memory, in order, and read back as written. Pending
// writes never land piecemeal or outside a transaction: the next try writes all of them as one
// transaction, so a value and its twin stay together. retryPending() tries once a frame: a
// locked store every frame, waiting a few milliseconds at most, a failing one every couple of
// seconds. settle() (at exit, and on destruction) tries a last time, waiting up to two seconds.
//
// When progress cannot be kept (writes fail, or the store lives in memory because the file
// could not be used) the log says why and takeSaveProblem() hands the reason over once, so the
// game can tell the player.
//
// Opening: a file SQLite cannot read as a settings store is moved aside (renamed with a ".bad-"
// suffix and a time stamp), logged, and replaced by a fresh store; a file locked by another
// process is tried again for about two seconds; a read-only "-wal" or "-shm" left by a process
// that has gone is replaced by a writable copy when the folder is writable; a folder that cannot
// be used gives an in-memory store, so the game always runs.
//
// The process has one current store, opened by the application (or by a test on a temporary
// directory); before that, current() is an in-memory store that forgets everything.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tl {

class SettingsStore {
  public:
    // ---- opening --------------------------------------------------------------------------
    // The store file inside `directory` (created when missing).
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& directory);
    // A store that lives only in memory.
    static std::unique_ptr<SettingsStore> openInMemory();
    // $XDG_DATA_HOME/tramloop, else ~/.local/share/tramloop, else ./tramloop-data.
    static std::filesystem::path defaultDirectory();
    static constexpr const char* kFileName = "settings.db";
    // True when `path` is a file of the store in `directory` (the store, its log companions or a
    // copy set aside), under that name or another one (a link).
    static bool isStoreFile(const std::filesystem::path& directory,
                            const std::filesystem::path& path);

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    ~SettingsStore();

    // ---- the process-wide store -----------------------------------------------------------
    static SettingsStore& current();
    // Opens the store in `directory` and makes it current (closing the previous one).
    static SettingsStore& openCurrent(const std::filesystem::path& directory);
    // Makes `store` current; nullptr goes back to a fresh in-memory store.
    static void setCurrent(std::unique_ptr<SettingsStore> store);

    // ---- reading (a key of another kind reads as absent; pending writes are seen) ---------
    bool hasKey(std::string_view key) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    // Every key, sorted.
    std::vector<std::string> keys() const;
    // The stored value as text, whatever its kind; nullopt when absent.
    std::optional<std::string> getText(std::string_view key) const;

    // ---- writing (each call lands at once or stays pending) -------------------------------
    void setString(std::string_view key, std::string_view value);
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void deleteKey(std::string_view key);
    void deleteAll();
    // Runs `writes` as one transaction: all of its writes land together or none does.
    void writeGroup(const std::function<void()>& writes);
    // Folds the log into the main file once it has grown past about a thousand pages.
    void flush();

    // ---- writes that could not land -------------------------------------------------------
    // One more try for the pending writes, when their turn has come; call once a frame.
    void retryPending();
    // Keys with a change not yet on disk.
    std::size_t pendingKeys() const;
    // A last try for the pending writes (waiting up to two seconds for a lock), then
    // checkpoint(). For the end of the process; the destructor does it too.
    void settle();
    // Folds the whole log into the main file and truncates it.
    void checkpoint();
    // Why progress is not kept, the first time it is asked once that is so; empty otherwise.
    std::string takeSaveProblem();

    // ---- where it lives -------------------------------------------------------------------
    // Empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }

  private:
    class Statement;
    struct Statements;

    // A value as written: text, a whole number or a float.
    using Value = std::variant<std::string, std::int64_t, double>;
    // Changes in the order written, folded: the last change of each key, after an optional
    // deletion of every key. nullopt deletes the key.
    struct Changes {
        bool clearAll = false;
        std::map<std::string, std::optional<Value>, std::less<>> byKey;

        bool empty() const { return !clearAll && byKey.empty(); }
        void append(Changes later);
    };

    SettingsStore(sqlite3* db, std::filesystem::path file);
    // Why a file could not be used: set aside and start again, try again, or give up on disk.
    struct OpenError {
        enum class Kind { other, damaged, busy };
        Kind kind = Kind::other;
        std::string text;
    };
    static sqlite3* openFile(const std::filesystem::path& file, OpenError& error);
    static bool prepareSchema(sqlite3* db, OpenError& error);
    bool prepared() const;  // every statement compiled against the file's table
    void checkWritable();

    // The change to `key` not yet on disk (nullopt: there is none), the open group's first.
    std::optional<std::optional<Value>> overlaid(std::string_view key) const;
    // The value of `key` as the game sees it: pending changes over the file.
    std::optional<Value> lookup(std::string_view key) const;
    void change(std::string_view key, std::optional<Value> value);
    void submit();
    // One try to write every pending change as one transaction, waiting up to `waitMs` for a
    // lock.
    void land(int waitMs);
    int writeChanges(const Changes& changes, int waitMs);
    void logAttempt(const Changes& changes) const;
    void noticeProblem(std::string why);
    int execute(const char* sql);
    void report(int code, std::string_view what) const;

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    std::unique_ptr<Statements> statements_;
    int logFrames_ = 0;

    int groupDepth_ = 0;
    Changes group_;    // the writes of the open group
    Changes pending_;  // written before, not yet on disk
    int busyTries_ = 0;
    int waitBeforeRetry_ = 0;  // retries to skip while failing
    bool failing_ = false;
    std::uint64_t attempts_ = 0;

    std::string problem_;
    bool problemTaken_ = false;
};

}  // namespace tl
