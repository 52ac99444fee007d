/*
 * Checks the settings store against real files: typed reads and their fallbacks, persistence,
 * grouped writes, log size, recovery from damage, the memory-only fallback, the current store and
 * the default directory. Tests that need a store on disk open it in a TempDir, and several open
 * that directory again to see what reached the file. The damage tests write bad bytes before
 * opening, then read the outcome from captured log lines and from the file set aside. The log
 * sink, the current store and XDG_DATA_HOME belong to the whole process, so tests that change them
 * restore or reset them before ending.
 */
#include "platform/storage/settings_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/storage/temp_dir.h"

namespace tl {
namespace {

// Collects log lines for the length of a test.
class LogCapture {
  public:
    // The sink keeps `this`, so the object must stay in place while installed. setSink hands back
    // the sink it replaced.
    LogCapture() {
        previous_ =
            Log::setSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
    }
    // Captures that overlap must end in reverse order, since each puts back the sink it found.
    ~LogCapture() { Log::setSink(std::move(previous_)); }
    bool contains(std::string_view part) const {
        for (const auto& line : lines_) {
            if (line.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

  private:
    Log::Sink previous_;
    // Owned copies, since the sink receives only a view of each line.
    std::vector<std::string> lines_;
};

// Lists the damaged stores moved out of the way in `dir`. Their -wal and -shm companions are
// skipped, so one damaged store counts once.
std::vector<std::filesystem::path> setAside(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 can match only at the start, which makes this a prefix test.
        if (name.rfind(std::string(SettingsStore::kFileName) + ".bad-", 0) == 0 &&
            name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST(SettingsStore, KeepsEachKindAndReadsOtherKindsAsAbsent) {
    test::TempDir dir;
    auto store = SettingsStore::open(dir.path());
    store->setString("name", "Stella; 001");
    store->setInt("coins", -42);
    store->setFloat("offset", 0.25f);

    EXPECT_EQ(store->getString("name"), "Stella; 001");
    EXPECT_EQ(store->getInt("coins"), -42);
    EXPECT_FLOAT_EQ(store->getFloat("offset"), 0.25f);
    // Another kind, or no key, gives the fallback.
    EXPECT_EQ(store->getInt("name", 7), 7);
    EXPECT_EQ(store->getString("coins", "none"), "none");
    EXPECT_FLOAT_EQ(store->getFloat("coins", 1.5f), 1.5f);
    EXPECT_EQ(store->getString("missing", "x"), "x");
    EXPECT_TRUE(store->hasKey("coins"));
    EXPECT_FALSE(store->hasKey("missing"));
    // Unlike getString, getText renders a number as text instead of giving a fallback.
    EXPECT_EQ(store->getText("coins"), "-42");
    // Keys come back sorted, not in the order they were written.
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"coins", "name", "offset"}));
}

TEST(SettingsStore, DeletesOneOrEveryKey) {
    test::TempDir dir;
    auto store = SettingsStore::open(dir.path());
    store->setString("a", "1");
    store->setString("b", "2");
    store->deleteKey("a");
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_TRUE(store->hasKey("b"));
    store->deleteAll();
    EXPECT_TRUE(store->keys().empty());
}

TEST(SettingsStore, ValuesSurviveReopening) {
    test::TempDir dir;
    {
        // The inner scope closes this store, so the values read afterwards must come from disk.
        auto store = SettingsStore::open(dir.path());
        store->setString("text", "héllo wörld");
        store->setInt("n", 2147483647);
        store->flush();
    }
    auto store = SettingsStore::open(dir.path());
    EXPECT_EQ(store->getString("text"), "héllo wörld");
    EXPECT_EQ(store->getInt("n"), 2147483647);
    EXPECT_EQ(store->file(), dir.path() / SettingsStore::kFileName);
}

TEST(SettingsStore, WriteGroupLandsWholeOrNotAtAll) {
    test::TempDir dir;
    auto store = SettingsStore::open(dir.path());
    store->writeGroup([&] {
        store->setString("value", "1");
        store->setString("twin", "1");
    });
    // The throw comes after "value" was set to 2, so that write has to be undone, and the
    // exception must still reach the caller.
    EXPECT_THROW(store->writeGroup([&] {
        store->setString("value", "2");
        throw std::runtime_error("interrupted");
    }),
                 std::runtime_error);
    EXPECT_EQ(store->getString("value"), "1");
    EXPECT_EQ(store->getString("twin"), "1");
}

TEST(SettingsStore, ManyWritesWithFlushFoldTheLog) {
    test::TempDir dir;
    auto store = SettingsStore::open(dir.path());
    for (int i = 0; i < 3000; ++i) {
        // Fifty keys are rewritten 60 times each, so the log grows through rewrites and not
        // through a larger store. The last write, i = 2999, lands on k49 because 2999 % 50 is 49.
        store->setInt("k" + std::to_string(i % 50), i);
        store->flush();
    }
    // SQLite normally removes this log when the last connection closes, so it is measured while
    // `store` is open. The limit below comes to 1201 pages of 4096 bytes, or 4,919,296 bytes.
    const auto wal = std::filesystem::path(store->file().string() + "-wal");
    // The log restarts after each fold, so it never holds thousands of pages.
    EXPECT_LT(std::filesystem::file_size(wal), 1200u * 4096u + 4096u);
    EXPECT_EQ(store->getInt("k49"), 2999);
}

TEST(SettingsStore, DamagedFileIsSetAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"not a database", "this is not a settings store at all, just text\n"},
        {"garbage header", std::string(8192, '\x5a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        {
            // The scope closes the stream, so the bytes are in the file before the store opens it.
            std::ofstream out(dir.path() / SettingsStore::kFileName, std::ios::binary);
            out << c.content;
        }
        // Must be in place before open(), which is where the damage is reported.
        LogCapture log;
        auto store = SettingsStore::open(dir.path());
        EXPECT_TRUE(log.contains("is damaged"));
        const auto aside = setAside(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        std::ifstream kept(aside[0], std::ios::binary);
        // Setting aside must keep the damaged bytes exactly as they were.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.content);
        // The fresh store works and is on disk.
        EXPECT_FALSE(store->file().empty());
        store->setString("after", "ok");
        // A second store is opened while the first is still open, and it must already see the
        // write.
        EXPECT_EQ(SettingsStore::open(dir.path())->getString("after"), "ok");
    }
}

TEST(SettingsStore, DamagedPagesAreCaughtAtOpen) {
    test::TempDir dir;
    {
        auto store = SettingsStore::open(dir.path());
        store->writeGroup([&] {
            for (int i = 0; i < 2000; ++i) {
                // The values alone take 2000 x 100 = 200,000 bytes, so the file reaches far beyond
                // the stretch overwritten below.
                store->setString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
            }
        });
    }  // closing folds the log into the file
    const auto file = dir.path() / SettingsStore::kFileName;
    {
        // Opening with both in and out keeps the existing content; out alone would truncate the
        // file.
        std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
        io.seekp(4096 * 3);  // inside the table's pages, past the header page
        // Four pages of noise cover bytes 12,288 up to 28,672.
        const std::string noise(4096 * 4, '\x7f');
        io.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }
    LogCapture log;
    auto store = SettingsStore::open(dir.path());
    EXPECT_TRUE(log.contains("is damaged"));
    EXPECT_EQ(setAside(dir.path()).size(), 1u);
    // The new store starts empty: keys on pages the noise did not touch are not carried over.
    EXPECT_TRUE(store->keys().empty());
}

TEST(SettingsStore, UnusableDirectoryGivesAWorkingMemoryStore) {
    test::TempDir dir;
    // A regular file cannot contain a directory, so a store under it cannot be created, whatever
    // rights the test runs with.
    const auto blocker = dir.path() / "file";
    std::ofstream(blocker) << "x";
    LogCapture log;
    auto store = SettingsStore::open(blocker / "sub");
    EXPECT_TRUE(log.contains("in memory only"));
    // An empty path is how a store shows that no file backs it.
    EXPECT_TRUE(store->file().empty());
    store->setInt("n", 3);
    EXPECT_EQ(store->getInt("n"), 3);
}

TEST(SettingsStore, CurrentStoreCanBePointedAtADirectory) {
    test::TempDir dir;
    SettingsStore::openCurrent(dir.path()).setString("k", "v");
    EXPECT_EQ(SettingsStore::current().getString("k"), "v");
    // Without a current store, current() still gives a usable one, in memory and with no keys.
    SettingsStore::setCurrent(nullptr);
    EXPECT_TRUE(SettingsStore::current().file().empty());
    EXPECT_FALSE(SettingsStore::current().hasKey("k"));
    EXPECT_EQ(SettingsStore::openCurrent(dir.path()).getString("k"), "v");
    // Reset before `dir` is removed, so no later test meets a current store whose directory is
    // gone.
    SettingsStore::setCurrent(nullptr);
}

TEST(SettingsStore, DefaultDirectoryFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv calls below may invalidate the pointer from getenv.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(SettingsStore::defaultDirectory(), std::filesystem::path("/srv/data/tramloop"));
    // A relative path is passed over in favour of .local/share, which is checked only when HOME is
    // set.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(SettingsStore::defaultDirectory().filename(), "tramloop");
    if (std::getenv("HOME")) {
        EXPECT_NE(SettingsStore::defaultDirectory().string().find(".local/share"),
                  std::string::npos);
    }
    // `saved` is empty both for an unset and for an empty variable, so the null test on `old`
    // decides whether to set or unset it.
    if (old) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
}  // namespace tl
