// The game with the local score server: a run starts with the opponents read from the server,
// and the rankings page lists the player's own row. Without a reachable server the same run and
// the same page go on without a hang and the page keeps its loading state.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "server/process/score_server_process.h"
#include "support/game_process.h"

namespace tl::test {
namespace {

constexpr const char* kMenu = "MainGame/containMainGame/CanvasMain/containUIMenu";
constexpr const char* kPage = "MainGame/containAchievement";
constexpr const char* kCountryList = "Canvas/Lists/parentListCountry";

void Seed(const ScoreServerProcess& server, const std::string& id, const std::string& score) {
    ASSERT_EQ(server
                  .post("PostScoreTL.php", formBody({{"table", "useTramloop"},
                                                     {"idUser", id},
                                                     {"name", id},
                                                     {"avatar", "Null"},
                                                     {"score", score},
                                                     {"country", "US"},
                                                     {"win", "0"},
                                                     {"lose", "0"},
                                                     {"fail", "0"}}))
                  .body,
              "Done");
}

nlohmann::json RunGame(GameProcess& game, const std::string& server, const std::string& script,
                       int frames) {
    const GameRun run =
        game.run({"--frames", std::to_string(frames), "--seed", "5", "--server", server, "--input",
                  game.writeScript(script).string(), "--dump-state", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.state();
}

// The texts of the country tab's rows, "rank name value" each, in row order.
std::vector<std::string> CountryRows(const nlohmann::json& state) {
    std::vector<std::string> rows;
    const nlohmann::json& texts = state["ui"]["pages"][kPage]["texts"];
    for (const auto& [path, text] : texts.items()) {
        if (path.starts_with(kCountryList) && path.ends_with("/Index")) {
            const std::string row = path.substr(0, path.size() - 6);
            rows.push_back(text.get<std::string>() + " " + texts[row + "/Name"].get<std::string>() +
                           " " + texts[row + "/Score"].get<std::string>());
        }
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

class OnlineGame : public ::testing::Test {
  protected:
    void SetUp() override {
        game.setEnvironment("TRAMLOOP_LANGUAGE", "English");  // the country is "US"
        game.setEnvironment("TRAMLOOP_DEVICE_ID", "0123456789abcdef0123456789abcdef");
    }
    GameProcess game;
};

TEST_F(OnlineGame, ARunReadsItsOpponentsAndTheRankingsPageShowsTheOwnRow) {
    ScoreServerProcess server("sqlite:" + (game.dataDir() / "scores.db").string());
    Seed(server, "Ann", "9000");
    Seed(server, "Bob", "40");

    // The run: the menu's reset posted the best score (100) and read the country list.
    const nlohmann::json run = RunGame(game, server.baseAddress(), "10 tap 240 400\n", 200);
    ASSERT_FALSE(run.is_null());
    EXPECT_EQ(run["Modules"]["statusGame"], "play");
    EXPECT_EQ(run["Modules"]["fbNameEnemy"], nlohmann::json({"Ann", "no name"}));
    EXPECT_EQ(run["Modules"]["fbHighScore"], nlohmann::json({9000.0, 100.0}));
    // The first menu after the launch took the day's mission and challenge without a press.
    for (const auto& [script, table, field] :
         {std::tuple{"GetMissions.php", "MissionsVelmo", "dataMissionsUse"},
          std::tuple{"GetChallenge.php", "ChallengeVelmo", "dataChallengeUse"}}) {
        const std::string today = server.post(script, formBody({{"table", table}})).body;
        EXPECT_NE(today, "null");
        EXPECT_EQ(run["Modules"][field], today) << script;
    }

    // The rankings page from the menu of the next launch.
    const nlohmann::json page = RunGame(game, server.baseAddress(),
                                        std::string("3 click ") + kMenu + "/buttonTopRun\n", 200);
    ASSERT_FALSE(page.is_null());
    EXPECT_EQ(CountryRows(page),
              (std::vector<std::string>{"1 Ann 9000", "2 no name 100", "3 Bob 40"}));
    EXPECT_FALSE(page["ui"]["pages"][kPage]["texts"].contains(std::string(kCountryList) +
                                                              "/panelLoadingC/textLoading"));
}

TEST_F(OnlineGame, WithoutAServerTheRunAndThePageGoOnAndThePageKeepsLoading) {
    // A port nobody listens on: every request fails at once, none hangs.
    ScoreServerProcess gone("sqlite:" + (game.dataDir() / "scores.db").string());
    const std::string address = gone.baseAddress();
    gone.stop();

    const nlohmann::json run = RunGame(game, address, "10 tap 240 400\n", 200);
    ASSERT_FALSE(run.is_null());
    EXPECT_EQ(run["Modules"]["statusGame"], "play");
    EXPECT_TRUE(run["Modules"]["fbNameEnemy"].empty());
    EXPECT_EQ(run["Modules"]["dataMissionsUse"], "");

    const nlohmann::json page =
        RunGame(game, address, std::string("3 click ") + kMenu + "/buttonTopRun\n", 200);
    ASSERT_FALSE(page.is_null());
    EXPECT_TRUE(CountryRows(page).empty());
    EXPECT_EQ(page["ui"]["pages"][kPage]["texts"]
                  [std::string(kCountryList) + "/panelLoadingC/textLoading"],
              "Loading...");
}

}  // namespace
}  // namespace tl::test
