// The store when the disk or another process gets in the way: a lock held elsewhere, a file
// that refuses writes (read-only, a stale read-only log, a full disk) and a store that could
// only be opened in memory. Nothing written is dropped or torn, and the reason is told once.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/storage/other_process.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temp_dir.h"

namespace tl {
namespace {

std::filesystem::path storeFile(const test::TempDir& dir) {
    return dir.path() / SettingsStore::kFileName;
}

// What a second connection (another process would see the same) finds on disk.
std::string onDisk(const test::TempDir& dir, const std::string& key) {
    return SettingsStore::open(dir.path())->getString(key, "<absent>");
}

TEST(StoreFaults, ALockedStoreKeepsWritesPendingAndLandsThemAsOneTransaction) {
    test::TempDir dir;
    auto store = SettingsStore::open(dir.path());
    store->setString("gone", "soon");
    store->setString("coins", "10");

    test::LockHolder other(storeFile(dir), false);
    store->setString("coins", "20");
    store->writeGroup([&] {
        store->setString("pair", "7");
        store->setString("pairmh", "t7");
    });
    store->deleteKey("gone");
    for (int i = 0; i < 1000; ++i)  // a burst folds per key: memory stays bounded
        store->setInt("counter", i);

    // The game reads what it wrote; the disk has none of it, not even half a pair.
    EXPECT_EQ(store->getString("coins"), "20");
    EXPECT_EQ(store->getString("pairmh"), "t7");
    EXPECT_FALSE(store->hasKey("gone"));
    EXPECT_EQ(store->getInt("counter"), 999);
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"coins", "counter", "pair", "pairmh"}));
    EXPECT_EQ(store->pendingKeys(), 5u);
    EXPECT_EQ(onDisk(dir, "coins"), "10");
    EXPECT_EQ(onDisk(dir, "pair"), "<absent>");

    store->retryPending();  // still locked: nothing lands, nothing is lost
    EXPECT_EQ(store->pendingKeys(), 5u);

    other.release();
    store->retryPending();
    EXPECT_EQ(store->pendingKeys(), 0u);
    EXPECT_EQ(onDisk(dir, "coins"), "20");
    EXPECT_EQ(onDisk(dir, "pair"), "7");
    EXPECT_EQ(onDisk(dir, "pairmh"), "t7");
    EXPECT_EQ(onDisk(dir, "gone"), "<absent>");
    EXPECT_EQ(SettingsStore::open(dir.path())->getInt("counter"), 999);
    // A lock is a wait, not a failure: nothing to tell the player.
    EXPECT_EQ(store->takeSaveProblem(), "");
}

TEST(StoreFaults, WritesBehindPendingOnesWaitForTheirTurnAndDeleteAllKeepsItsPlace) {
    test::TempDir dir;
    auto store = SettingsStore::open(dir.path());
    store->setString("old", "1");
    {
        test::LockHolder other(storeFile(dir), false);
        store->setString("before", "x");
        store->deleteAll();
        store->setString("after", "y");
        EXPECT_EQ(store->keys(), (std::vector<std::string>{"after"}));
    }
    // The lock is gone, but a write behind pending ones does not jump ahead of them.
    store->setString("later", "z");
    EXPECT_EQ(onDisk(dir, "old"), "1");
    store->retryPending();
    EXPECT_EQ(SettingsStore::open(dir.path())->keys(),
              (std::vector<std::string>{"after", "later"}));
}

TEST(StoreFaults, AStoreLockedAtStartIsTriedAgainBeforeFallingBackToMemory) {
    test::TempDir dir;
    SettingsStore::open(dir.path())->setString("progress", "kept");
    {
        test::LockHolder other(storeFile(dir), true);
        auto store = SettingsStore::open(dir.path());
        EXPECT_TRUE(store->file().empty());
        EXPECT_NE(store->takeSaveProblem().find("locked"), std::string::npos);
    }
    // Released while the next start is still trying: that start gets the file.
    test::LockHolder other(storeFile(dir), true);
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.release();
    });
    auto store = SettingsStore::open(dir.path());
    releaser.join();
    EXPECT_FALSE(store->file().empty());
    EXPECT_EQ(store->getString("progress"), "kept");
    EXPECT_EQ(store->takeSaveProblem(), "");
}

TEST(StoreFaults, AReadOnlyStoreIsToldOnceAndTheGameGoesOn) {
    test::TempDir dir;
    SettingsStore::open(dir.path())->setString("coins", "10");
    ::chmod(storeFile(dir).c_str(), 0444);
    test::handToPlayer(dir.path());
    const std::string report = test::inChild({}, [&] {
        auto store = SettingsStore::open(dir.path());
        const std::string problem = store->takeSaveProblem();
        store->setString("coins", "11");
        return std::string(problem.empty() ? "untold" : "told") + "|" + store->takeSaveProblem() +
               "|" + store->getString("coins") + "|" + std::to_string(store->pendingKeys());
    });
    EXPECT_EQ(report, "told||11|1");
    EXPECT_EQ(onDisk(dir, "coins"), "10");
}

// A writer killed with the log open leaves its -wal and -shm behind.
void leaveLogBehind(const test::TempDir& dir) {
    test::inChild({}, [&] {
        auto store = SettingsStore::open(dir.path());
        store->setString("coins", "10");
        ::kill(::getpid(), SIGKILL);
        return std::string();
    });
}

TEST(StoreFaults, AStaleReadOnlyLogIsReplacedWhereTheFolderIsWritable) {
    test::TempDir dir;
    test::handToPlayer(dir.path());
    leaveLogBehind(dir);
    for (const char* suffix : {"-wal", "-shm"})
        ASSERT_EQ(::chmod((storeFile(dir).string() + suffix).c_str(), 0444), 0) << suffix;

    const std::string report = test::inChild({}, [&] {
        auto store = SettingsStore::open(dir.path());
        store->setString("keys", "3");
        return store->getString("coins") + "|" + store->takeSaveProblem() + "|" +
               std::to_string(store->pendingKeys());
    });
    EXPECT_EQ(report, "10||0");
    EXPECT_EQ(onDisk(dir, "keys"), "3");
}

TEST(StoreFaults, AStaleReadOnlyLogInAReadOnlyFolderIsTold) {
    test::TempDir dir;
    test::handToPlayer(dir.path());
    leaveLogBehind(dir);
    ASSERT_EQ(::chmod((storeFile(dir).string() + "-shm").c_str(), 0444), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    const std::string report = test::inChild({}, [&] {
        auto store = SettingsStore::open(dir.path());
        return store->getString("coins") + "|" +
               (store->takeSaveProblem().empty() ? "untold" : "told");
    });
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(report, "10|told");
}

TEST(StoreFaults, AFullDiskIsToldAndTheValueStaysReadable) {
    test::TempDir dir;
    test::handToPlayer(dir.path());
    const std::string report = test::inChild({.fileSizeLimit = 256 * 1024}, [&] {
        auto store = SettingsStore::open(dir.path());
        const std::string big(512 * 1024, 'c');
        store->setString("big", big);
        const std::string problem = store->takeSaveProblem();
        return std::string(problem.empty() ? "untold" : "told") + "|" +
               (store->getString("big") == big ? "readable" : "lost") + "|" +
               std::to_string(store->pendingKeys());
    });
    EXPECT_EQ(report, "told|readable|1");
}

TEST(StoreFaults, AStoreInMemoryOnlyIsToldOnce) {
    test::TempDir dir;
    const auto blocker = dir.path() / "file";
    std::ofstream(blocker) << "x";
    auto store = SettingsStore::open(blocker / "sub");
    EXPECT_TRUE(store->file().empty());
    EXPECT_NE(store->takeSaveProblem(), "");
    EXPECT_EQ(store->takeSaveProblem(), "");
    // A store in memory on purpose (before the game opens its own) has nothing to tell.
    EXPECT_EQ(SettingsStore::openInMemory()->takeSaveProblem(), "");
}

TEST(StoreFaults, ACheckpointTruncatesTheLog) {
    test::TempDir dir;
    auto store = SettingsStore::open(dir.path());
    for (int i = 0; i < 300; ++i)
        store->setString("k" + std::to_string(i), std::string(2000, 'v'));
    const std::filesystem::path wal = storeFile(dir).string() + "-wal";
    ASSERT_GT(std::filesystem::file_size(wal), 100'000u);
    store->checkpoint();
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
    EXPECT_EQ(store->getString("k299"), std::string(2000, 'v'));
}

TEST(StoreFaults, TheStoreKnowsItsFilesUnderEveryName) {
    test::TempDir dir;
    SettingsStore::open(dir.path())->setString("k", "v");
    const std::filesystem::path file = storeFile(dir);
    std::filesystem::create_directory(dir.path() / "sub");
    std::filesystem::create_symlink(file, dir.path() / "sub" / "link");
    std::filesystem::create_hard_link(file, dir.path() / "sub" / "hard");
    const struct {
        std::filesystem::path path;
        bool isStore;
    } cases[] = {
        {file, true},
        {file.string() + "-wal", true},
        {file.string() + "-shm", true},
        {file.string() + ".bad-1700000000", true},
        {dir.path() / "sub" / ".." / SettingsStore::kFileName, true},
        {dir.path() / "sub" / "link", true},
        {dir.path() / "sub" / "hard", true},
        {dir.path() / "state.json", false},
        {dir.path() / "sub" / SettingsStore::kFileName, false},
        {dir.path() / "sub" / "new.png", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettingsStore::isStoreFile(dir.path(), c.path), c.isStore) << c.path;
}

}  // namespace
}  // namespace tl
