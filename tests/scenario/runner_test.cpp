// The runner in a real run of the game: a fresh install taps to play, then swipes steer the
// runner between lanes, lift it and drop it into a roll, a swipe during a lane change waits and
// follows, and running off the ground ends the run with the results. Content faults in its clips
// stop the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/game_process.h"

namespace tl::test {
namespace {

namespace fs = std::filesystem;

// A copy of the game's content in the process's folder, with content files changed.
fs::path ContentWith(const GameProcess& game, const std::vector<std::string>& files,
                     void (*change)(nlohmann::json&)) {
    const fs::path copy = game.dataDir() / "content";
    fs::copy(TRAMLOOP_CONTENT_DIR, copy, fs::copy_options::recursive);
    for (const std::string& file : files) {
        nlohmann::json document;
        std::ifstream(copy / file) >> document;
        change(document);
        std::ofstream(copy / file) << document.dump();
    }
    return copy;
}
fs::path ContentWith(const GameProcess& game, const std::string& file,
                     void (*change)(nlohmann::json&)) {
    return ContentWith(game, std::vector<std::string>{file}, change);
}

// The streets of the first blocks (the tutorial's loop) end beside the right-hand lane, so a
// runner there falls.
const std::vector<std::string> kTutorialStreets = {"templates/track/street_plaza_40.json",
                                                   "templates/track/street_oldtown_40.json"};
void GroundEndsAtTheRightLane(nlohmann::json& street) {
    nlohmann::json& ground = street["objects"][0]["children"][0];
    ground["position"] = {-3.75, -0.5, 0};
    ground["scale"] = {12.5, 1, 40};
}

// The tap lands at frame 10 and play begins about frame 115, after the runner's dismay clip.
// A drag to the left by touch, then keys: a jump, a roll, two right swipes close together.
constexpr const char* kScript =
    "10 tap 240 400\n"
    "118 press 300 400\n"
    "119 move 260 400\n"
    "120 move 220 400\n"
    "121 release 220 400\n"
    "130 swipe up\n"
    "195 swipe down\n"
    "250 swipe right\n"
    "253 swipe right\n";

nlohmann::json RunTo(GameProcess& game, const fs::path& content, int frames) {
    const GameRun run = game.run({"--frames", std::to_string(frames), "--seed", "5", "--window",
                                  "120x200", "--content", content.string(), "--input",
                                  game.writeScript(kScript).string(), "--dump-state", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.exitCode == 0 ? run.state() : nlohmann::json();
}

TEST(Runner, SwipesSteerLiftAndRollTheRunnerAndAQueuedSwipeFollows) {
    GameProcess game;
    const fs::path content = ContentWith(game, kTutorialStreets, &GroundEndsAtTheRightLane);

    // Mid-jump, a quarter second after the swipe left ended in the left lane.
    nlohmann::json state = RunTo(game, content, 150);
    ASSERT_FALSE(state.is_null());
    nlohmann::json hero = state["hero"];
    EXPECT_EQ(state["Modules"]["statusGame"], "play");
    EXPECT_EQ(hero["numberLaneOld"], -1);
    EXPECT_EQ(hero["position"][0], -5.0);
    EXPECT_GT(hero["position"][1].get<float>(), 2);
    EXPECT_EQ(hero["statusHero"], "jump");
    EXPECT_EQ(hero["mesAniRunNow"], "jumpNormal");
    EXPECT_EQ(hero["stepGuide"], 1);  // the guide asked for the swipe left first

    // Landed back on the ground, then rolling with its collision volume halved.
    state = RunTo(game, content, 205);
    hero = state["hero"];
    EXPECT_NEAR(hero["position"][1].get<float>(), 0, 0.02f);
    EXPECT_EQ(hero["isDown"], true);
    EXPECT_EQ(hero["clip"], "downNormal");
    EXPECT_FLOAT_EQ(hero["collider"]["scale"][1].get<float>(), 1.5f);

    // The roll is over and the volume whole again; the second swipe right waited for the first
    // and took the runner on to the right-hand lane, off the end of the ground: the fall ends
    // the run once it is out of the playing area.
    state = RunTo(game, content, 420);
    hero = state["hero"];
    EXPECT_EQ(hero["isDown"], false);
    EXPECT_FLOAT_EQ(hero["collider"]["scale"][1].get<float>(), 3.0f);
    EXPECT_EQ(hero["numberLaneOld"], 1);
    EXPECT_EQ(hero["addMoreMove"], 0);
    EXPECT_EQ(hero["position"][0], 5.0);
    EXPECT_LT(hero["position"][1].get<float>(), -50);
    EXPECT_EQ(state["Modules"]["statusGame"], "over");
    EXPECT_EQ(state["Modules"]["startViewOnline"], false);
    // No save-me offer after a fall: the results follow at once.
    EXPECT_TRUE(state["ui"]["pages"].contains("MainGame/containAchievement"))
        << state["ui"]["pages"].dump();
    EXPECT_FALSE(state["ui"]["dialogs"].contains("MainGame/CanvasDialogs/mesSaveMeBox"));
}

TEST(Runner, AnEmptyClipListStopsTheGameNamingTheRunnerAndTheField) {
    GameProcess game;
    const fs::path content =
        ContentWith(game, "templates/runner_001.json", [](nlohmann::json& runner) {
            for (nlohmann::json& component : runner["objects"][0]["components"]) {
                if (component["type"] == "HeroController")
                    component["aniDownMagnet"] = nlohmann::json::array();
            }
        });
    const GameRun run = game.run({"--frames", "1", "--content", content.string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("runner \"001\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("HeroController.aniDownMagnet"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("empty clip list"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace tl::test
