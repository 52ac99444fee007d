#pragma once
// The stored-settings store: strings, whole numbers and floats by key, kept in one SQLite file
// that survives the process being killed at any moment.
//
// Durability: the database runs in write-ahead-log mode with synchronous=FULL, and every write
// (or write group) is one transaction. When a write returns, its log frames are on disk, so
// neither a killed process nor a power cut loses it, and a torn write is never visible: SQLite
// ignores a log tail whose checksum does not match. flush() folds the log back into the main
// file once it has grown, which keeps reads fast and the log small.
//
// A file that SQLite cannot read as a settings store is moved aside (renamed with a ".bad-"
// suffix and a time stamp), logged, and replaced by a fresh store; a directory that cannot be
// written gives an in-memory store, so the game always runs.
//
// The process has one current store, opened by the application (or by a test on a temporary
// directory); before that, current() is an in-memory store that forgets everything.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    ~SettingsStore();

    // ---- the process-wide store -----------------------------------------------------------
    static SettingsStore& current();
    // Opens the store in `directory` and makes it current (closing the previous one).
    static SettingsStore& openCurrent(const std::filesystem::path& directory);
    // Makes `store` current; nullptr goes back to a fresh in-memory store.
    static void setCurrent(std::unique_ptr<SettingsStore> store);

    // ---- reading (a key of another kind reads as absent) ----------------------------------
    bool hasKey(std::string_view key) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    // Every key, sorted.
    std::vector<std::string> keys() const;
    // The stored value as text, whatever its kind; nullopt when absent.
    std::optional<std::string> getText(std::string_view key) const;

    // ---- writing (each call is durable when it returns) -----------------------------------
    void setString(std::string_view key, std::string_view value);
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void deleteKey(std::string_view key);
    void deleteAll();
    // Runs `writes` as one transaction: all of its writes land together or none does.
    void writeGroup(const std::function<void()>& writes);
    // Folds the log into the main file once it has grown past about a thousand pages.
    void flush();

    // ---- where it lives -------------------------------------------------------------------
    // Empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }

  private:
    class Statement;
    struct Statements;

    SettingsStore(sqlite3* db, std::filesystem::path file);
    // Why a file could not be used: set aside and start again, or give up on the disk.
    struct OpenError {
        bool damaged = false;
        std::string text;
    };
    static sqlite3* openFile(const std::filesystem::path& file, OpenError& error);
    static bool prepareSchema(sqlite3* db, OpenError& error);
    void execute(const char* sql);
    void begin();
    void commit();
    void rollback();
    void runWrite(sqlite3_stmt* stmt, std::string_view what);
    void report(int code, std::string_view what) const;

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    std::unique_ptr<Statements> statements_;
    int groupDepth_ = 0;
    int logFrames_ = 0;
};

}  // namespace tl
