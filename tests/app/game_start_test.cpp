// The game as it starts on a store that was used before: the launch counter within its bounds,
// and the state dump's state block and store sections.

#include "app/game_start.h"

#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>

#include "app/command_line.h"
#include "app/engine_systems.h"
#include "app/state_dump.h"
#include "core/Modules.h"
#include "core/SaveLoadData.h"
#include "platform/device/device.h"
#include "platform/scene/world.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temp_dir.h"

namespace tl::test {
namespace {

// Gives each test an empty settings folder, the modules' initial values, a fixed device id and a
// headless world with its systems installed.
class GameStart : public ::testing::Test {
  protected:
    void SetUp() override {
        SettingsStore::openCurrent(dir.path());
        Modules::RestoreInitialValues();
        SaveLoadData::khoaBiMat = SaveLoadData::BuiltInKey();
        Device::overrideUniqueId("a1b2c3d4e5f60718293a4b5c6d7e8f90");
        world.setContentDirectory(TRAMLOOP_CONTENT_DIR);
        CommandLine options;
        options.headless = true;
        installEngineSystems(world, options, TRAMLOOP_CONTENT_DIR);
    }
    void TearDown() override {
        Modules::RestoreInitialValues();
        Device::overrideUniqueId(std::nullopt);
        SettingsStore::setCurrent(nullptr);
    }
    SettingsStore& store() { return SettingsStore::current(); }

    // Members are destroyed in reverse order, so the world goes before the folder.
    TempDir dir;
    World world;
};

TEST_F(GameStart, TheLaunchCounterStaysWithinItsBounds) {
    // One is added per start and the result is held to 1000: 41 becomes 42, 1000 stays, INT_MAX
    // must not overflow on the way, and -5 comes out as 1.
    const struct {
        int stored;
        int counted;
    } cases[] = {{0, 1}, {41, 42}, {1000, 1000}, {INT_MAX, 1000}, {-5, 1}};
    for (const auto& c : cases) {
        store().setInt("SaveTotalUseGame", c.stored);
        // The rounds share one world, so a count kept in memory instead of read from the store
        // would show up as a wrong result.
        ASSERT_TRUE(startGame(world, std::nullopt));
        EXPECT_EQ(Modules::totalUseGame, c.counted) << c.stored;
        EXPECT_EQ(store().getInt("SaveTotalUseGame"), c.counted) << c.stored;
    }
}

// Counts the fields the groups describe.
struct FieldCount {
    size_t count = 0;
    // Accepts a member of any type and returns the counter itself, so that chained field() calls
    // each add one.
    template <class Member>
    FieldCount& field(std::string_view, Member) {
        ++count;
        return *this;
    }
};

TEST_F(GameStart, TheDumpHasEveryFieldAndTheStoreWithoutMatchingTwins) {
    ASSERT_TRUE(startGame(world, std::nullopt));
    Modules::totalCoin = 70;
    Modules::SaveCoin();
    Modules::totalKey = 3;
    Modules::SaveKey();
    store().setString("SaveKey", "99");  // edited by hand: the twin no longer matches
    world.step(1.0f / 60);

    const nlohmann::json state = dumpState(world);
    FieldCount described;
    Modules::ForEachGroup(
        [&](const auto& group) { std::remove_cvref_t<decltype(group)>::describe(described); });
    // Equal sizes rule out a field left out of the dump, and also two groups using one name, since
    // a JSON object would hold the two as one entry.
    EXPECT_EQ(state["Modules"].size(), described.count);
    EXPECT_EQ(state["Modules"]["totalCoin"], 70);
    EXPECT_EQ(state["Modules"]["statusGame"], "menu");

    const nlohmann::json& stored = state["store"];
    // The coin's twin still matches its value and is left out of the dump. The key was saved as 3
    // and then overwritten with 99, so its twin is shown beside it.
    EXPECT_EQ(stored["SaveCoin"], "70");
    EXPECT_FALSE(stored.contains("SaveCoinmh"));
    EXPECT_EQ(stored["SaveKey"], "99");
    EXPECT_TRUE(stored.contains("SaveKeymh"));
    EXPECT_TRUE(stored.contains("SaveTotalUseGame"));
}

}  // namespace
}  // namespace tl::test
