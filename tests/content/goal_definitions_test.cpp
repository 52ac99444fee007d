// The goals the shipped score server hands out can be shown and played: every token kind and
// reward kind of its goals file has a picture, every token kind and letter has a model on the
// track. A kind or letter the scene lacks would make the game refuse the day's record.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "support/content_fixture.h"
#include "tramloop_source_dir.h"

namespace tl::test {
namespace {

nlohmann::json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The first component of type `type` anywhere under `node`.
const nlohmann::json* FindComponent(const nlohmann::json& node, const std::string& type) {
    if (node.is_object() && node.value("type", "") == type)
        return &node;
    if (node.is_object() || node.is_array()) {
        for (const auto& [key, value] : node.items()) {
            if (const nlohmann::json* found = FindComponent(value, type))
                return found;
        }
    }
    return nullptr;
}

bool IsContentFile(const std::string& path) {
    return std::filesystem::is_regular_file(contentFolder() / path);
}

// A model named as a template ("@templates/...").
bool IsTemplate(const nlohmann::json& model) {
    return model.is_string() && model.get<std::string>().starts_with("@") &&
           IsContentFile(model.get<std::string>().substr(1));
}

TEST(GoalDefinitions, TheShippedGoalsFileNamesOnlyKindsAndLettersTheSceneCanShow) {
    const nlohmann::json goals =
        Read(std::filesystem::path(TRAMLOOP_SOURCE_DIR) / "server/goals.json");
    const nlohmann::json scene = Read(contentFolder() / "scenes/MainGame.json");
    const nlohmann::json* definitions = FindComponent(scene, "GoalDefinitions");
    ASSERT_NE(definitions, nullptr);

    const nlohmann::json& missions = (*definitions)["listMissions"];
    ASSERT_GE(missions.size(), goals["tokenKinds"].get<size_t>());
    for (const nlohmann::json& mission : missions) {
        SCOPED_TRACE(mission.dump());
        EXPECT_TRUE(IsContentFile(mission.value("icon", "")));
        EXPECT_TRUE(IsTemplate(mission["model"]));
    }
    const nlohmann::json& rewards = (*definitions)["listIconBonus"];
    ASSERT_GE(rewards.size(), goals["rewardKinds"].get<size_t>());
    for (const nlohmann::json& icon : rewards)
        EXPECT_TRUE(IsContentFile(icon.get<std::string>())) << icon;

    std::set<std::string> letters;
    for (const nlohmann::json& letter : (*definitions)["listChallenge"]) {
        SCOPED_TRACE(letter.dump());
        EXPECT_TRUE(IsTemplate(letter["model"]));
        letters.insert(letter.value("value", ""));
    }
    for (const char letter : goals["letters"].get<std::string>())
        EXPECT_TRUE(letters.count(std::string(1, letter))) << letter;
}

}  // namespace
}  // namespace tl::test
