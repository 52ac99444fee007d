#pragma once
// A world over the repository's content folder, with the templates' component types known (and
// a render system that draws nothing, a silent audio system), and the lists of content files the
// art tests walk.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/animation/animation_system.h"
#include "platform/animation/clip_set.h"
#include "platform/scene/world.h"

namespace tl::test {

class ContentTest : public ::testing::Test {
  protected:
    void SetUp() override;

    // Content paths ("models/runner_001/head.json") of the JSON files under `folder`, sorted.
    std::vector<std::string> files(const std::string& folder) const;
    std::shared_ptr<const ClipSet> clips(const std::string& path);
    // The template's objects as built by the scene builder (kept inactive, never started).
    GameObject& rig(const std::string& path) { return world.loadTemplate(path); }

    World world;
    AnimationSystem* animation = nullptr;
};

// The rig and the clip file that poses it.
struct RiggedActor {
    const char* templatePath;
    const char* clipPath;
};
inline constexpr RiggedActor kRunner{"templates/runner_001.json", "animation/runner_001.json"};
inline constexpr RiggedActor kChaser{"templates/chaser.json", "animation/chaser.json"};

// The content folder the tests read: TRAMLOOP_CONTENT, else the repository's.
std::filesystem::path contentFolder();
// Makes the component types of the templates known (animation, render, physics, audio, runner,
// track).
void registerContentTypes();

// Every object path below `root` ("Hips", "Hips/Spine", ...), depth first.
std::vector<std::string> objectPaths(const GameObject& root);

}  // namespace tl::test
