/*
 * Runs the real game as a child process and checks its command line from outside, by exit code,
 * standard output, standard error and the dumped state. The first test feeds it help, malformed
 * options, a dump path it cannot write and a content folder that is not there. The second launches
 * twice on one data folder, so the second launch reads what the first one saved.
 */
#include <gtest/gtest.h>

#include "support/game_process.h"

namespace tl::test {
namespace {

TEST(CommandLine, HelpAndBadArgumentsAndContentFaults) {
    GameProcess game;
    const GameRun help = game.runRaw({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--dump-state"), std::string::npos);

    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } bad[] = {
        {{"--fps", "0"}, "bad value for --fps"},
        {{"--frames", "ten"}, "bad value for --frames"},
        {{"--window", "480"}, "bad value for --window"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--fly"}, "unknown option \"--fly\""},
        {{"--record"}, "--record needs a value"},
        {{"--server", "ftp://127.0.0.1/"}, "bad value for --server: \"ftp://127.0.0.1/\""},
    };
    // Each row must end with exit code 2 and its own message on standard error; the message
    // doubles as the label when the exit code differs.
    for (const auto& c : bad) {
        const GameRun run = game.runRaw(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }

    // The parent folders of the dump file do not exist, so the frame runs but the dump cannot be
    // written. That ends in exit code 1, apart from the 2 given for bad arguments and a missing
    // content folder.
    const GameRun unwritableDump = game.run(
        {"--frames", "1", "--dump-state", (game.dataDir() / "no/such/dir/state.json").string()});
    EXPECT_EQ(unwritableDump.exitCode, 1);
    EXPECT_NE(unwritableDump.err.find("could not write the state dump"), std::string::npos)
        << unwritableDump.err;

    const GameRun noContent = game.run({"--content", "/nonexistent/content"});
    EXPECT_EQ(noContent.exitCode, 2);
    EXPECT_NE(noContent.err.find("no content folder"), std::string::npos);
}

TEST(CommandLine, AFreshDataFolderDumpsTheFreshInstallValues) {
    GameProcess game;
    // The clock is pinned because the saved day comes from it: 2026-12-22 is stored as
    // "22;12;2026". It also keeps both launches on one day, even when the test runs across
    // midnight.
    game.setEnvironment("TRAMLOOP_NOW", "2026-12-22T10:00:00");
    const GameRun run = game.run({"--frames", "3", "--seed", "7", "--dump-state", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json state = run.state();
    const nlohmann::json& modules = state["Modules"];
    EXPECT_EQ(modules["totalCoin"], 0);
    EXPECT_EQ(modules["totalKey"], 0);
    EXPECT_EQ(modules["totalSkis"], 5);
    EXPECT_EQ(modules["totalHeadStart"], 3);
    EXPECT_EQ(modules["totalScore"], 100);
    EXPECT_EQ(modules["codeHeroUse"], "001");
    EXPECT_EQ(modules["codeSkisUse"], "001");
    EXPECT_EQ(modules["valueSensitivity"], 60);
    EXPECT_EQ(modules["gameGuide"], "YES");
    EXPECT_EQ(modules["statusGame"], "menu");
    EXPECT_EQ(modules["newMissions"], true);
    EXPECT_EQ(state["store"]["SaveOldDay"], "22;12;2026");

    // The second launch on the same day reads back the saved day: no new missions.
    const GameRun again = game.run({"--frames", "1", "--dump-state", "-"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.state()["Modules"]["newMissions"], false);
    EXPECT_EQ(again.state()["Modules"].size(), modules.size());
}

}  // namespace
}  // namespace tl::test
