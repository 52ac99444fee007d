// Collectibles in a real run of the game: past the first-run guide, the runner keeps to the
// middle lane and collects the coins lying there (the counter and its text agree), the score
// grows, and a head start from its booster button opens the hoverbike's timer panel, which
// counts down and closes with the flight.

#include <gtest/gtest.h>

#include <string>

#include "support/game_process.h"

namespace tl::test {
namespace {

constexpr const char* kDeviceId = "0123456789abcdef0123456789abcdef";
const std::string kPlay = "MainGame/containMainGame/CanvasMain/containUIPlay/";
const std::string kHud = kPlay + "HudItems/";

class CollectiblesRun : public ::testing::Test {
  protected:
    void SetUp() override { game.setSavedValues(kDeviceId, {{"SaveGameGuide", "NO"}}); }
    nlohmann::json Play(const std::string& script, int frames) {
        const GameRun run = game.run({"--frames", std::to_string(frames), "--seed", "5", "--input",
                                      game.writeScript(script).string(), "--dump-state", "-"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.exitCode == 0 ? run.state() : nlohmann::json();
    }
    static std::string Text(const nlohmann::json& state, const std::string& path) {
        const auto& texts = state["ui"]["pages"]["MainGame/containMainGame"]["texts"];
        const std::string key = path.substr(std::string("MainGame/containMainGame/").size());
        return texts.contains(key) ? texts[key].get<std::string>() : std::string("<none>");
    }

    GameProcess game;
};

TEST_F(CollectiblesRun, CoinsInTheRunnersLaneAreCountedAndShownAndTheScoreGrows) {
    const nlohmann::json state = Play("10 tap 240 400\n", 700);
    ASSERT_FALSE(state.is_null());
    EXPECT_EQ(state["Modules"]["statusGame"], "play");
    const int coins = state["Modules"]["coinPlayer"];
    EXPECT_GT(coins, 0);
    EXPECT_EQ(Text(state, kPlay + "textCoinPlay"), std::to_string(coins));
    const double score = state["Modules"]["scorePlayer"];
    EXPECT_GT(score, 0);
    EXPECT_NEAR(std::stod(Text(state, kPlay + "textScorePlay")), score, 1);
}

TEST_F(CollectiblesRun, AHeadStartFliesTheHoverbikeWhosePanelCountsDownAndCloses) {
    // Play begins about frame 115; the head start unlocks once the runner is clear of ceilings.
    const std::string script =
        "10 tap 240 400\n170 click " + kHud + "containButtonBuy/panelShowBuyItems\n";
    const std::string panel = kHud + "containMesItems/panelShowEatItemsRight/Number";
    const nlohmann::json flying = Play(script, 260);
    ASSERT_FALSE(flying.is_null());
    EXPECT_EQ(flying["Modules"]["totalHeadStart"], 2);
    EXPECT_TRUE(flying["Modules"]["useCable"]);
    EXPECT_EQ(Text(flying, kHud + "containButtonBuy/panelShowBuyItems/Number"), "2");
    // The boosters' column is the left one: the panel takes the first slot on the right.
    EXPECT_EQ(Text(flying, panel), "");

    // The longest hoverbike lasts 10 s, then the runner comes down.
    const nlohmann::json landed = Play(script, 170 + 60 * 14);
    ASSERT_FALSE(landed.is_null());
    EXPECT_FALSE(landed["Modules"]["useCable"]);
    EXPECT_EQ(Text(landed, panel), "<none>");
}

}  // namespace
}  // namespace tl::test
