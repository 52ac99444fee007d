// Content that would crash or hang the game stops it at once with a content error: exit code 2
// and a message naming the file and the field, on a copy of the game's content with one file
// broken.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/storage/temp_dir.h"
#include "support/game_process.h"

namespace tl::test {
namespace {

constexpr const char* kMenu = "MainGame/containMainGame/CanvasMain/containUIMenu";
constexpr const char* kDialogs = "MainGame/CanvasDialogs/";

// The game's content, copied so that one file of it can be broken.
class ContentCopy {
  public:
    // folder_ is already built when this body runs, so path() can be used here. The copy sits
    // inside folder_, so the object has to outlive the game run that reads it.
    ContentCopy() {
        std::filesystem::copy(TRAMLOOP_CONTENT_DIR, path(),
                              std::filesystem::copy_options::recursive);
    }
    std::filesystem::path path() const { return folder_.path() / "content"; }
    std::string read(const std::string& file) const {
        std::ifstream in(path() / file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces the first `from` in `file` by `to`.
    void replace(const std::string& file, const std::string& from, const std::string& to) const {
        std::string text = read(file);
        const std::size_t at = text.find(from);
        // A failed ASSERT leaves only this function, which must return void for it to compile. The
        // file then stays unbroken and the test runs on, so its exit code check fails as well.
        ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
        // The whole text was read before this stream opens, which matters because opening it
        // empties the file.
        std::ofstream(path() / file) << text.replace(at, from.size(), to);
    }

  private:
    TempDir folder_;
};

// One row of the table. breakIt is a plain function pointer, so the lambdas given for it cannot
// capture anything. The name becomes part of the test's name and may hold only letters, digits and
// underscores.
struct Breakage {
    const char* name;
    void (*breakIt)(const ContentCopy& content);
    const char* message;  // what standard error must hold
};

class ContentFaults : public ::testing::TestWithParam<Breakage> {};

TEST_P(ContentFaults, EndTheRunWithExitCodeTwoNamingFileAndField) {
    const ContentCopy content;
    GetParam().breakIt(content);
    GameProcess game;
    const GameRun run = game.run({"--frames", "2", "--content", content.path().string()});
    EXPECT_EQ(run.exitCode, 2);
    // The row's message must follow this prefix directly, so it has to begin with the path of the
    // broken file. It may stop early, since only a substring is searched for.
    EXPECT_NE(run.err.find(std::string("tramloop: content error: ") + GetParam().message),
              std::string::npos)
        << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ContentFaults,
    ::testing::Values(
        Breakage{"ATextSizeBeyondAnyScreen",
                 [](const ContentCopy& c) {
                     // 1e308 still fits a double, so the file parses as valid JSON and it is the
                     // range check from 1 to 1000 that has to refuse it.
                     c.replace("scenes/main_game/dialog.json", R"({"type": "UiGroup"})",
                               R"({"type": "UiGroup"}, {"type": "Text", "size": 1e308})");
                 },
                 "scenes/main_game/dialog.json: objects[0].components.Text.size: expected a "
                 "number from 1 to 1000, not 1e+308"},
        Breakage{"AnIncludeNamingAFolder",
                 [](const ContentCopy& c) {
                     c.replace("scenes/MainGame.json", "scenes/main_game/city.json",
                               "scenes/main_game");
                 },
                 "scenes/main_game: expected a regular file, not a folder"},
        Breakage{"AnIncludeNamingAFifo",
                 [](const ContentCopy& c) {
                     // The regular file has to go first, because mkfifo fails on a path that
                     // exists. Opening a FIFO for reading blocks until a writer comes, and none
                     // does here, so the game must recognise it before opening it or it would
                     // hang.
                     std::filesystem::remove(c.path() / "scenes/main_game/city.json");
                     ASSERT_EQ(::mkfifo((c.path() / "scenes/main_game/city.json").c_str(), 0600),
                               0);
                 },
                 "scenes/main_game/city.json: expected a regular file, not a FIFO"},
        Breakage{"AModelNestedTenThousandDeep",
                 [](const ContentCopy& c) {
                     // Builds well-formed JSON whose only fault is its depth. Two rounds instead
                     // of ten thousand would give {"parts": [{"parts": [{"shape": "box"}]}]}; each
                     // opening needs its matching "]}" from the second loop.
                     std::string model;
                     for (int i = 0; i < 10000; ++i)
                         model += R"({"parts": [)";
                     model += R"({"shape": "box"})";
                     for (int i = 0; i < 10000; ++i)
                         model += "]}";
                     std::ofstream(c.path() / "models/tree.json") << model;
                 },
                 "models/tree.json: parts[0]"}),
    [](const auto& test) { return std::string(test.param.name); });

// The missing flag stops the game only once the language list needs it, so the script has to go
// there: settings at frame 3, the language button at frame 20. Forty frames leave twenty for the
// list to open and fail.
TEST(ContentFaults, AFlagSpriteThatCannotBeReadEndsTheRunWhenTheLanguagesShow) {
    const ContentCopy content;
    std::filesystem::remove(content.path() / "sprites/flags/JP.json");
    GameProcess game;
    const std::string script = std::string("3 click ") + kMenu + "/TopBar/buttonSetting\n" +
                               "20 click " + kDialogs + "mesSetting/buttonLanguage\n";
    const GameRun run = game.run({"--frames", "40", "--input", game.writeScript(script).string(),
                                  "--content", content.path().string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("content error: sprites/flags/JP.json: expected a readable file"),
              std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace tl::test
