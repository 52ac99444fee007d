#pragma once
// A small track built in code: block templates with a code and a length (no art), a pool built
// one block per physics step from scenes of codes, and the stream on a camera object. The state
// block starts at its initial values with the game in play and the tutorial done; the random
// source is seeded.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Modules.h"
#include "platform/scene/world.h"
#include "track/CreatePoolTerrains.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"

namespace tl::test {

struct BlockSpec {
    std::string code;
    float length = 10;
    std::vector<std::string> variants = {};
    int percentRan = 0;
    bool supportMenu = true;
};

class TrackFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    GameObject& Template(const BlockSpec& wanted);
    // Builds the pool from the templates made so far, one block per physics step.
    CreatePoolTerrains& Pool(const std::vector<std::vector<std::string>>& scenes);
    // The stream on "MainCamera"; the pool must exist. Not reset yet.
    TerrainController& Stream(std::vector<int> normal, std::vector<int> bonus = {});

    void Frames(int count, float frameTime = kFrame);
    std::vector<std::string> PlacedCodes() const;
    std::vector<float> PlacedZ() const;
    // The scene position of each placed block in the pool's list of the current scene.
    std::vector<int> PlacedPositions() const;

    World world;
    GameObject* templates = nullptr;
    std::vector<ObjectRef> templateList;
    CreatePoolTerrains* pool = nullptr;
    TerrainController* stream = nullptr;
};

}  // namespace tl::test
