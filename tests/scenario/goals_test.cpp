// Daily goals played through the real game and the local score server: the first menu after a
// launch takes the day's mission and challenge, the autopilot's run meets their tokens and
// letters on the track and eats them, and each goal is paid once and saved as done.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/SaveLoadData.h"
#include "platform/storage/settings_store.h"
#include "server/process/score_server_process.h"
#include "support/game_process.h"

namespace tl::test {
namespace {

constexpr const char* kDeviceId = "0123456789abcdef0123456789abcdef";

// One goal of each kind, short enough for one run: three tickets for 500 coins, the word "TO"
// for 300 coins (a range of one amount). Coins come from nothing else during a run that goes on
// (a bonus box pays boosters or keys), so the total tells what each goal paid.
constexpr const char* kGoals = R"({
  "tokenKinds": 4, "rewardKinds": 5, "letters": "ACEIKLMNOPRSTU",
  "missions": [{"kind": 1, "count": 3, "rewardKind": 0, "amount": 500}],
  "challenges": [{"word": "TO", "rewardKind": 0, "from": 300, "to": 301}]})";

class DailyGoals : public ::testing::Test {
  protected:
    void SetUp() override {
        // Items stay off the track while the first-run guide teaches.
        game.setSavedValues(kDeviceId, {{"SaveGameGuide", "NO"}});
        std::ofstream(game.dataDir() / "goals.json") << kGoals;
    }
    nlohmann::json Play(const ScoreServerProcess& server, std::vector<std::string> arguments) {
        arguments.insert(arguments.end(),
                         {"--seed", "5", "--server", server.baseAddress(), "--dump-state", "-"});
        const GameRun run = game.run(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.exitCode == 0 ? run.state() : nlohmann::json();
    }

    GameProcess game;
};

TEST_F(DailyGoals, TheRunCollectsTheTokensAndLettersAndBothGoalsArePaidOnceAndSaved) {
    ScoreServerProcess server(
        "sqlite:" + (game.dataDir() / "scores.db").string(), {},
        {"--threads", "4", "--goals", (game.dataDir() / "goals.json").string()});
    const std::string mission =
        server.post("GetMissions.php", formBody({{"table", "MissionsVelmo"}})).body;
    const std::string challenge =
        server.post("GetChallenge.php", formBody({{"table", "ChallengeVelmo"}})).body;
    ASSERT_NE(mission, "null");
    ASSERT_NE(challenge, "null");

    const nlohmann::json played = Play(server, {"--autoplay", "--frames", "3600"});
    ASSERT_FALSE(played.is_null());
    const nlohmann::json& modules = played["Modules"];
    // Still the first run: its own coins are not banked yet, so the coins are the rewards alone.
    EXPECT_EQ(modules["statusGame"], "play");
    EXPECT_GE(modules["runItemMissions"], 3);
    EXPECT_EQ(modules["dataMissionsUse"], "");
    EXPECT_EQ(modules["dataMissionsOld"], mission);
    EXPECT_EQ(modules["dataChallengeUse"], "");
    EXPECT_EQ(modules["dataChallengeOld"], challenge);
    EXPECT_EQ(modules["totalCoin"], 800);

    // Paid and remembered at once, not at the end of the run.
    SettingsStore::openCurrent(game.dataDir());
    SaveLoadData::SetDeviceKey(kDeviceId);
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "800");
    EXPECT_EQ(SaveLoadData::LoadData("SaveDataMissions", true), "");
    EXPECT_EQ(SaveLoadData::LoadData("SaveDataMissionsOld", true), mission);
    EXPECT_EQ(SaveLoadData::LoadData("SaveDataChallenge", true), "");
    EXPECT_EQ(SaveLoadData::LoadData("SaveDataChallengeOld", true), challenge);
    SettingsStore::setCurrent(nullptr);
}

}  // namespace
}  // namespace tl::test
