// A writer process is killed with SIGKILL at a random moment while it writes; the store must
// open cleanly afterwards and hold every write the writer saw return.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>

#include "platform/storage/settings_store.h"
#include "platform/storage/temp_dir.h"

namespace tl {
namespace {

constexpr int kWrites = 400;

std::string valueFor(int i) {
    return "value-" + std::to_string(i) + std::string(i % 97, '#');
}

// The writer: each write (a single key and a value with its twin, written as one group) is
// acknowledged on `ack` only after it returned.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& dir, int ack) {
    auto store = SettingsStore::open(dir);
    for (int i = 0; i < kWrites; ++i) {
        store->setString("single" + std::to_string(i), valueFor(i));
        store->writeGroup([&] {
            store->setInt("counter", i);
            store->setString("pair", valueFor(i));
            store->setString("pairmh", valueFor(i));
        });
        store->flush();
        const std::int32_t done = i;
        if (write(ack, &done, sizeof done) != sizeof done)
            _exit(3);
    }
    // Finished before the kill came: wait for it.
    for (;;)
        pause();
}

TEST(SettingsStoreKill, NoAcknowledgedWriteIsLostOrTorn) {
    std::mt19937 random(20240611);
    // A few hundred kills, each at a random point inside a write.
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        test::TempDir dir;
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            writeUntilKilled(dir.path(), pipeEnds[1]);
        }
        close(pipeEnds[1]);

        // Let a random number of writes through, then kill without warning.
        const int killAfter = std::uniform_int_distribution<int>(0, 30)(random);
        int acknowledged = -1;
        std::int32_t done = 0;
        while (acknowledged < killAfter && read(pipeEnds[0], &done, sizeof done) == sizeof done) {
            acknowledged = done;
        }
        usleep(std::uniform_int_distribution<useconds_t>(0, 400)(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Acknowledgements already in the pipe count too.
        while (read(pipeEnds[0], &done, sizeof done) == sizeof done)
            acknowledged = done;
        close(pipeEnds[0]);
        ASSERT_GE(acknowledged, killAfter);

        auto store = SettingsStore::open(dir.path());
        ASSERT_FALSE(store->file().empty());  // opened from disk, not set aside
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            EXPECT_EQ(entry.path().filename().string().find(".bad-"), std::string::npos);
        }
        for (int i = 0; i <= acknowledged; ++i) {
            ASSERT_EQ(store->getString("single" + std::to_string(i)), valueFor(i)) << i;
        }
        // The group is whole: the counter is at least the last acknowledged write, and the
        // value and its twin belong to the same write.
        const int counter = store->getInt("counter", -1);
        EXPECT_GE(counter, acknowledged);
        EXPECT_LE(counter, acknowledged + 1);
        EXPECT_EQ(store->getString("pair"), valueFor(counter));
        EXPECT_EQ(store->getString("pairmh"), valueFor(counter));
    }
}

}  // namespace
}  // namespace tl
