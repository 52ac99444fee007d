// Barriers end a run through the real executable: a player who has done the guide taps to play
// and does nothing, and the runner crashes head-on into the first barrier standing in its lane
// (the low barrier of the sixth block); the save-me offer follows. One swipe left shortly before
// it takes the runner past it.

#include <gtest/gtest.h>

#include <string>

#include "support/game_process.h"

namespace tl::test {
namespace {

constexpr const char* kDeviceId = "0123456789abcdef0123456789abcdef";
// At 20 frames a second the runner meets the low barrier near frame 382.
constexpr int kPastTheBarrier = 415;

// A game whose player has been through the guide, so barriers stand from the first run on.
class GuideDone : public ::testing::Test {
  protected:
    GuideDone() { game.setSavedValues(kDeviceId, {{"SaveGameGuide", "NO"}}); }
    nlohmann::json Play(const std::string& script) {
        const GameRun run =
            game.run({"--fps", "20", "--frames", std::to_string(kPastTheBarrier), "--seed", "5",
                      "--input", game.writeScript(script).string(), "--dump-state", "-"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.exitCode == 0 ? run.state() : nlohmann::json();
    }

    GameProcess game;
};

TEST_F(GuideDone, DoingNothingCrashesIntoTheFirstBarrierAndTheSaveMeOfferFollows) {
    const nlohmann::json state = Play("10 tap 240 400\n");
    ASSERT_FALSE(state.is_null());
    const nlohmann::json& hero = state["hero"];
    EXPECT_EQ(state["Modules"]["statusGame"], "over");
    EXPECT_EQ(hero["numberLaneOld"], 0);
    EXPECT_EQ(hero["typeCollider"], "front");
    EXPECT_EQ(hero["typeFalling"], "front");
    EXPECT_EQ(hero["statusHero"], "fallA");
    EXPECT_EQ(hero["clip"], "dieFront");
    EXPECT_TRUE(state["ui"]["dialogs"].contains("MainGame/CanvasDialogs/mesSaveMeBox"))
        << state["ui"]["dialogs"].dump();
}

TEST_F(GuideDone, OneLaneChangeBeforeTheBarrierRunsPastIt) {
    const nlohmann::json state = Play("10 tap 240 400\n362 swipe left\n");
    ASSERT_FALSE(state.is_null());
    const nlohmann::json& hero = state["hero"];
    EXPECT_EQ(state["Modules"]["statusGame"], "play");
    EXPECT_EQ(hero["numberLaneOld"], -1);
    EXPECT_EQ(hero["statusHero"], "run");
    EXPECT_TRUE(hero["typeFalling"].is_null());
    EXPECT_EQ(state["Modules"]["distanceEnemy"], 2);
}

}  // namespace
}  // namespace tl::test
