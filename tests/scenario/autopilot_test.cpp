// The autopilot in the real game: on a fresh install it follows the first-run guide through the
// gestures it asks for; for a returning player it runs the real track, dodging, jumping and
// rolling; where a run cannot go on it revives while its keys pay, lets the offer run out,
// passes the pages and plays again; and what it did, recorded with --record, replays through
// --input to the identical state dump. TRAMLOOP_REPLAY_MINUTES makes the recorded run longer (scripts/replay-autopilot).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/Modules.h"
#include "platform/device/device.h"
#include "platform/storage/settings_store.h"
#include "support/game_process.h"

namespace tl::test {
namespace {

constexpr const char* kNow = "2026-12-22T10:00:00";

// The saved progress of a player who has done the first-run guide, with `keys` keys.
void ReturningPlayer(const GameProcess& game, int keys = 0) {
    SettingsStore::openCurrent(game.dataDir());
    Device::setDataDirectory(game.dataDir());
    Modules::RestoreInitialValues();
    Modules::LoadDataSave();
    Modules::gameGuide = "NO";
    Modules::SaveGameGuide();
    Modules::totalKey = keys;
    Modules::SaveKey();
    SettingsStore::current().settle();
    SettingsStore::setCurrent(nullptr);
    Modules::RestoreInitialValues();
}

int Frames() {
    const char* minutes = std::getenv("TRAMLOOP_REPLAY_MINUTES");
    const int asked = minutes ? std::atoi(minutes) : 0;
    // A little over half a minute keeps the sanitizer suite quick.
    return asked > 0 ? asked * 3600 : 1600;
}

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Autopilot, FollowsTheFirstRunGuideThroughTheGesturesItAsksFor) {
    GameProcess game;
    game.setEnvironment("TRAMLOOP_NOW", kNow);
    const std::filesystem::path record = game.dataDir() / "guide.txt";
    const GameRun run = game.run({"--frames", "420", "--seed", "3", "--autoplay", "--record",
                                  record.string(), "--dump-state", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json state = run.state();
    // Left, right, jump, roll and the hoverboard were done, each as the guide asked.
    EXPECT_GE(state["Modules"]["stepGuide"].get<int>(), 5);
    EXPECT_EQ(state["Modules"]["statusGame"], "play");
    const std::string script = Contents(record);
    EXPECT_NE(script.find("replay with --seed 3 and TRAMLOOP_NOW=2026-12-22T10:00:00"),
              std::string::npos)
        << script;
    std::size_t at = 0;
    for (const char* step :
         {"click MainGame/containMainGame/CanvasMain/containUIMenu/buttonTapToPlay", "swipe left",
          "swipe right", "swipe up", "swipe down", "doubletap"}) {
        at = script.find(step, at);
        EXPECT_NE(at, std::string::npos) << step << " missing in order from\n" << script;
    }
}

TEST(Autopilot, ARecordedRunReplaysToTheIdenticalDump) {
    const std::string frames = std::to_string(Frames());
    GameProcess played;
    GameProcess replayed;
    for (GameProcess* game : {&played, &replayed}) {
        game->setEnvironment("TRAMLOOP_NOW", kNow);
        ReturningPlayer(*game);
    }
    const std::filesystem::path record = played.dataDir() / "run.txt";
    const GameRun first = played.run({"--frames", frames, "--seed", "11", "--autoplay", "--record",
                                      record.string(), "--dump-state", "-"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const nlohmann::json state = first.state();

    // It played the real track: past its barriers, still running, with the jumps and rolls
    // that took it there.
    EXPECT_EQ(state["Modules"]["gameGuide"], "NO");
    EXPECT_EQ(state["Modules"]["statusGame"], "play");
    EXPECT_GT(state["Modules"]["scorePlayer"].get<float>(), 150);
    const std::string script = Contents(record);
    EXPECT_NE(script.find(" swipe "), std::string::npos) << script;

    const GameRun second = replayed.run(
        {"--frames", frames, "--seed", "11", "--input", record.string(), "--dump-state", "-"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.state(), state);
}

// The game's content, copied, with the street-wide barriers (fences and gantries) made walls no
// jump or roll gets past: every run ends at the first of them.
std::filesystem::path ContentWithWalls(const GameProcess& game) {
    const std::filesystem::path copy = game.dataDir() / "content";
    std::filesystem::copy(TRAMLOOP_CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
    for (const char* file : {"templates/track/fence_full.json", "templates/track/gantry.json"}) {
        nlohmann::json document;
        std::ifstream(copy / file) >> document;
        nlohmann::json& body = document["objects"][0]["children"][1];
        body["position"] = {0, 3, 0};
        body["scale"][1] = 6;
        std::ofstream(copy / file) << document.dump();
    }
    return copy;
}

TEST(Autopilot, RevivesWhileTheKeysPayThenPassesTheOfferAndThePagesAndPlaysAgain) {
    GameProcess game;
    game.setEnvironment("TRAMLOOP_NOW", kNow);
    ReturningPlayer(game, 1);
    const std::filesystem::path record = game.dataDir() / "runs.txt";
    const GameRun run =
        game.run({"--frames", "4200", "--seed", "1", "--content", ContentWithWalls(game).string(),
                  "--autoplay", "--record", record.string(), "--dump-state", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string script = Contents(record);
    // The first crash is paid with the one key; the second cannot be, and the offer runs out
    // into the first-game-over bonus, the result page, the menu and the next run.
    std::size_t at = 0;
    for (const char* step :
         {"click MainGame/CanvasDialogs/mesSaveMeBox/buttonSaveMe",
          "click MainGame/CanvasDialogs/bonusFirstBox/buttonBonusFirst", "/Canvas/buttonHome",
          "click MainGame/containMainGame/CanvasMain/containUIMenu/"
          "buttonTapToPlay"}) {
        at = script.find(step, at + 1);
        EXPECT_NE(at, std::string::npos) << step << " missing in order from\n" << script;
    }
    EXPECT_EQ(script.find("buttonSaveMe", script.find("buttonSaveMe") + 1), std::string::npos)
        << script;
    const nlohmann::json modules = run.state()["Modules"];
    EXPECT_EQ(modules["bonusFirst"], 1);
    EXPECT_GT(modules["totalScore"].get<float>(), 100);
    EXPECT_EQ(modules["statusGame"], "play");
}

}  // namespace
}  // namespace tl::test
