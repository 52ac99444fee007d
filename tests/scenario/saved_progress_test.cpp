// The saved progress through the real executable: outputs that would overwrite it are refused,
// bytes that are not UTF-8 in it still dump, a store that cannot keep anything is told to the
// player in their language, and the store's log is folded away at exit.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/storage/settings_store.h"
#include "support/game_process.h"

namespace tl::test {
namespace {

// Reads the expected text from the same content folder the runs are given, so an edited
// translation does not break the test. A missing key or language yields a JSON null, and turning
// that into a string throws, which fails the test.
std::string Translation(const std::string& key, const std::string& code) {
    std::ifstream in(std::string(TRAMLOOP_CONTENT_DIR) + "/texts/AllLanguages.json");
    return nlohmann::json::parse(in)["texts"][key][code].get<std::string>();
}

TEST(SavedProgress, AnOutputOntoAFileOfTheStoreIsRefusedAndTheProgressKept) {
    GameProcess game;
    // This good launch counts one use in the store; the last check of the test builds on that
    // count.
    ASSERT_EQ(game.run({"--frames", "1"}).exitCode, 0);
    const std::filesystem::path store = game.dataDir() / SettingsStore::kFileName;
    std::filesystem::create_symlink(store, game.dataDir() / "state.json");
    const struct {
        const char* option;
        std::filesystem::path path;
    } cases[] = {
        {"--dump-state", store},
        {"--screenshot", store.string() + "-wal"},
        {"--dump-state", game.dataDir() / "state.json"},  // a link to the store
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const GameRun run = game.run({"--frames", "1", c.option, c.path.string()});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("is a file of the saved progress"), std::string::npos) << run.err;
    }
    // The first launch left the count at 1 and this one raises it to 2. A refused run that had
    // still counted its launch would push the number higher.
    const GameRun after = game.run({"--frames", "1", "--dump-state", "-"});
    ASSERT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(after.state()["store"]["SaveTotalUseGame"], "2");  // both good launches counted
    EXPECT_EQ(after.err.find(".bad-"), std::string::npos) << after.err;
}

TEST(SavedProgress, BytesThatAreNotUtf8AreDumpedEscaped) {
    GameProcess game;
    // Written through the store class directly, so that the raw bytes get in. The byte FF never
    // occurs in UTF-8, and C3 opens a two-byte sequence that "(" cannot continue.
    SettingsStore::open(game.dataDir())->setString("name\xff", "Stel\xc3(a");
    const GameRun run = game.run({"--frames", "1", "--dump-state", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The doubled backslash makes the expected text a literal backslash, "x" and two capital hex
    // digits for each bad byte, with the valid characters around it unchanged.
    EXPECT_EQ(run.state()["store"]["name\\xFF"], "Stel\\xC3(a") << run.out.substr(0, 2000);
}

TEST(SavedProgress, AStoreThatCannotKeepAnythingIsToldInThePlayersLanguage) {
    GameProcess game;
    // A plain file stands where a parent folder would be needed, so "file/data" cannot be created,
    // whatever rights the user has.
    std::ofstream(game.dataDir() / "file") << "x";
    const std::string unusable = (game.dataDir() / "file" / "data").string();
    for (const char* language : {"EN", "RU", "JP"}) {
        SCOPED_TRACE(language);
        // Uses runRaw because run would put its own data folder in front; the headless and content
        // options must therefore be spelled out here.
        const GameRun run =
            game.runRaw({"--headless", "--data-dir", unusable, "--content", TRAMLOOP_CONTENT_DIR,
                         "--frames", "30", "--lang", language, "--dump-state", "-"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.state()["ui"]["toast"], Translation("progressNotSaved", language));
        EXPECT_NE(run.err.find("kept in memory only"), std::string::npos) << run.err;
    }
}

TEST(SavedProgress, TheLogIsFoldedIntoTheStoreAtExit) {
    GameProcess game;
    ASSERT_EQ(game.run({"--frames", "3"}).exitCode, 0);
    const std::filesystem::path wal =
        game.dataDir() / (std::string(SettingsStore::kFileName) + "-wal");
    // The log may be gone or left behind empty. The existence check comes first because file_size
    // throws for a missing file.
    EXPECT_TRUE(!std::filesystem::exists(wal) || std::filesystem::file_size(wal) == 0);
}

TEST(SavedProgress, AScriptClickOnAPathNotShownEndsTheRunWithExit2NamingTheLine) {
    const char* scripts[] = {
        "# a comment first\n3 click MainGame/NoSuchButton\n",
        // The settings dialog's close button exists, but the dialog is not open.
        "\n5 click MainGame/CanvasDialogs/mesSetting/buttonClose\n",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        GameProcess game;
        const std::filesystem::path file = game.writeScript(script);
        const GameRun run =
            game.run({"--frames", "30", "--input", file.string(), "--dump-state", "-"});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(file.string() + ": input script line 2"), std::string::npos)
            << run.err;
        EXPECT_TRUE(run.out.empty()) << "a broken script writes no dump";
    }
}

}  // namespace
}  // namespace tl::test
