// The save-me offer through the real executable: the runner, never steered, crashes into the
// barriers of its lane one after another, and each crash opens the offer. The first is revived
// for a key by a revive tapped twice, the second by a watched video, and at the third the
// video fails: the offer counts on and the run ends on the high-score page.

#include <gtest/gtest.h>

#include <string>

#include "support/game_process.h"

namespace tl::test {
namespace {

constexpr const char* kDeviceId = "0123456789abcdef0123456789abcdef";
const std::string kOffer = "MainGame/CanvasDialogs/mesSaveMeBox/";

// A player past the tutorial and the first lost run, with five keys.
GameProcess& PlayerWithKeys(GameProcess& game) {
    game.setEnvironment("TRAMLOOP_NETWORK", "online");
    game.setSavedValues(
        kDeviceId, {{"SaveKey", "5"}, {"SaveGameGuide", "NO"}, {"SaveBonusWinFirst", "1;0;0"}});
    return game;
}

TEST(SaveMeRun, ATwiceTappedReviveAWatchedAndAFailedVideoThenTheOfferRunsOut) {
    GameProcess game;
    PlayerWithKeys(game);
    game.setEnvironment("TRAMLOOP_REWARDED_VIDEO", "rewarded,failed");
    // At 20 frames a second the offers stand from about frame 395, 590 and 930, three seconds
    // each.
    const std::string script =
        "1 tap 240 380\n"
        "420 click " +
        kOffer +
        "buttonSaveMe\n"
        "421 click " +
        kOffer +
        "buttonSaveMe\n"
        "610 click " +
        kOffer +
        "buttonVideo\n"
        "940 click " +
        kOffer + "buttonVideo\n";
    const GameRun run =
        game.run({"--fps", "20", "--window", "120x200", "--frames", "1000", "--seed", "2",
                  "--input", game.writeScript(script).string(), "--dump-state", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json state = run.state();
    const nlohmann::json& modules = state["Modules"];
    EXPECT_EQ(modules["totalKey"], 4);  // one key paid, however often revive was tapped
    EXPECT_EQ(modules["timeSaveMe"], 2);
    EXPECT_EQ(state["store"]["SaveKey"], "4");
    EXPECT_EQ(modules["statusGame"], "over");
    EXPECT_FALSE(state["ui"]["dialogs"].contains("MainGame/CanvasDialogs/mesSaveMeBox"));
    EXPECT_TRUE(state["ui"]["pages"].contains("MainGame/containHighScore"));
    EXPECT_EQ(modules["totalScore"], modules["scorePlayer"]);
}

}  // namespace
}  // namespace tl::test
