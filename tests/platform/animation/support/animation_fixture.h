#pragma once
// A world with the animation system, a scratch content folder for clip and animator files, and
// a probe component: a float field that curves can drive and operations that record the events
// they receive.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/animation/animation_system.h"
#include "platform/animation/clip_player.h"
#include "platform/animation/state_animator.h"
#include "platform/scene/world.h"

namespace tl::test {

class Probe : public Component {
  public:
    static constexpr std::string_view kTypeName = "AnimationProbe";
    static void describe(TypeBuilder<Probe>& type);

    float level = 0;
    std::string label;
    std::vector<std::string> calls;  // "Operation:argument" in call order

    void Mark(std::string_view argument) { calls.push_back("Mark:" + std::string(argument)); }
};

class AnimationTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a content file under the scratch folder.
    void write(const std::string& path, const std::string& text) const;
    // A player on a new root object with the clips of `path`.
    ClipPlayer& playerWith(const std::string& path, GameObject* object = nullptr);
    StateAnimator& animatorWith(const std::string& path, GameObject* object = nullptr);
    // Runs `frames` frames of `seconds` each.
    void run(int frames, float seconds);

    World world;
    AnimationSystem* animation = nullptr;
    std::filesystem::path dir;
};

}  // namespace tl::test
