// The track through the real executable: once the run begins the laid blocks move towards the
// runner and are recycled, as the state dump's terrain section shows; content with a fault in
// its scenes is refused at start-up with exit code 2 and a message naming the file, the scene
// and the code.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "support/game_process.h"

namespace tl::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPoolFile = "scenes/loading/pool_terrains.json";

nlohmann::json Terrain(GameProcess& game, int frames) {
    const GameRun run =
        game.run({"--frames", std::to_string(frames), "--seed", "4", "--input",
                  game.writeScript("10 tap 240 400\n").string(), "--dump-state", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.exitCode == 0 ? run.state()["terrain"] : nlohmann::json();
}

TEST(Track, TheLaidBlocksMoveTowardsTheRunnerAndAreRecycled) {
    GameProcess game;
    const nlohmann::json menu = Terrain(game, 5);
    ASSERT_FALSE(menu.is_null());
    // The first launch: scene 0 at code 0, its tutorial loop of four blocks, still on the menu.
    EXPECT_EQ(menu["indexTypeTerrain"], 0);
    ASSERT_EQ(menu["placed"].size(), 4u);
    EXPECT_EQ(menu["placed"][0]["code"], "A01");
    EXPECT_EQ(menu["placed"][0]["z"], 0);
    EXPECT_EQ(menu["runCodeTerrain"], 4);
    EXPECT_NEAR(menu["speed"].get<float>(), 0.78f, 1e-5f);
    ASSERT_EQ(menu["scenes"].size(), 5u);
    for (const auto& scene : menu["scenes"]) {
        EXPECT_EQ(scene["kind"], scene["index"].get<int>() < 3 ? "normal" : "bonus");
        EXPECT_GE(scene["codes"].size(), scene["kind"] == "bonus" ? 5u : 4u);
    }
    EXPECT_GE(menu["templates"].size(), 40u);

    // Some five seconds into the run (it begins near frame 110) at about 11 m/s: every block
    // has moved the same way, the first ones were retired behind the runner and laid again at
    // the far end of the row of four (160 m), and the tutorial only ever cycles its four codes.
    const nlohmann::json running = Terrain(game, 420);
    ASSERT_FALSE(running.is_null());
    ASSERT_EQ(running["placed"].size(), 4u);
    std::vector<float> travelled;
    float previous = -1e9f;
    for (const auto& block : running["placed"]) {
        const float z = block["z"].get<float>();
        EXPECT_GT(z, previous);
        EXPECT_GE(z, -0.5f * 40 - 15 - 1) << "retired once behind the runner";
        previous = z;
        const std::string code = block["code"];
        const int at = code == "A01"   ? 0
                       : code == "A02" ? 1
                       : code == "A03" ? 2
                       : code == "A04" ? 3
                                       : -1;
        ASSERT_GE(at, 0) << code;
        travelled.push_back(std::fmod(40.0f * static_cast<float>(at) - z + 160.0f, 160.0f));
    }
    for (const float distance : travelled) {
        EXPECT_NEAR(distance, travelled.front(), 0.5f);
        EXPECT_GT(distance, 35);
        EXPECT_LT(distance, 80);
    }
    EXPECT_NE(running["placed"][0]["code"], "A01");
}

// A copy of the content in which the scene files can be edited: the other folders are links.
class BrokenContent {
  public:
    BrokenContent() {
        const fs::path source = TRAMLOOP_CONTENT_DIR;
        fs::create_directories(root_);
        for (const auto& entry : fs::directory_iterator(source)) {
            if (entry.path().filename() == "scenes")
                fs::copy(entry.path(), root_ / "scenes", fs::copy_options::recursive);
            else
                fs::create_directory_symlink(entry.path(), root_ / entry.path().filename());
        }
    }
    ~BrokenContent() { fs::remove_all(root_); }
    const fs::path& root() const { return root_; }

    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json document;
        {
            std::ifstream in(root_ / file);
            document = nlohmann::json::parse(in);
        }
        change(document);
        std::ofstream(root_ / file) << document.dump(1);
    }

  private:
    fs::path root_ =
        fs::temp_directory_path() /
        ("tramloop-track-content-" + std::to_string(::getpid()) + "-" + std::to_string(++made_));
    static inline int made_ = 0;
};

nlohmann::json& Scenes(nlohmann::json& pool) {
    return pool["objects"][0]["components"][0]["listSceneTerrain"];
}

TEST(Track, ContentWithAFaultInItsScenesIsRefusedNamingFileSceneAndCode) {
    const struct {
        const char* fault;
        std::function<void(BrokenContent&)> make;
        std::vector<std::string> named;
    } cases[] = {
        {"an empty code list",
         [](BrokenContent& c) {
             c.Edit(kPoolFile,
                    [](auto& p) { Scenes(p)[1]["listTerrain"] = nlohmann::json::array(); });
         },
         {kPoolFile, "scene 1", "at least one block code"}},
        {"a code naming no template",
         [](BrokenContent& c) {
             c.Edit(kPoolFile, [](auto& p) { Scenes(p)[2]["listTerrain"][3] = "Q77"; });
         },
         {kPoolFile, "scene 2", "code 3", "\"Q77\"", "no block template"}},
        {"a bonus scene shorter than 5",
         [](BrokenContent& c) {
             c.Edit(kPoolFile, [](auto& p) { Scenes(p)[4]["listTerrain"].erase(4); });
         },
         {kPoolFile, "bonus scene 4", "4 codes"}},
        {"no scene 0",
         [](BrokenContent& c) {
             c.Edit(kPoolFile, [](auto& p) { Scenes(p) = nlohmann::json::array(); });
         },
         {kPoolFile, "scene 0"}},
        {"scene 0 not normal",
         [](BrokenContent& c) {
             std::ifstream in(c.root() / "scenes/MainGame.json");
             std::string text((std::istreambuf_iterator<char>(in)), {});
             const std::string normal = "\"listIndexScenesNormal\": [0, 1, 2]";
             text.replace(text.find(normal), normal.size(), "\"listIndexScenesNormal\": [1, 2]");
             std::ofstream(c.root() / "scenes/MainGame.json") << text;
         },
         {kPoolFile, "scene 0 is not a normal scene"}},
        {"a code holding a separator",
         [](BrokenContent& c) {
             c.Edit(kPoolFile, [](auto& p) { Scenes(p)[0]["listTerrain"][6] = "A0;7"; });
         },
         {kPoolFile, "scene 0", "\"A0;7\"", "\";\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        BrokenContent content;
        c.make(content);
        GameProcess game;
        const GameRun run = game.run({"--frames", "1", "--content", content.root().string()});
        EXPECT_EQ(run.exitCode, 2);
        for (const std::string& part : c.named)
            EXPECT_NE(run.err.find(part), std::string::npos) << part << " in: " << run.err;
    }
}

}  // namespace
}  // namespace tl::test
