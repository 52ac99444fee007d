#pragma once
// A small main page built in code on the game's real content: the page with its animator, the
// menu and in-run layers, a handful of labelled dialogs, and the runner (with its menu and run
// clips), hoverboard, chaser and police-car templates with the game's clips. The state block
// starts at its initial values on an empty store; the world has the input and animation systems.

#include <gtest/gtest.h>

#include <string>

#include "core/Modules.h"
#include "platform/animation/animation_system.h"
#include "platform/input/input_system.h"
#include "platform/scene/world.h"
#include "platform/storage/temp_dir.h"
#include "run/PageMainGame.h"

namespace tl::test {

class PageFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // Shows the page (its creation runs); its start runs on the first frame.
    void Open();
    void Run(float seconds);
    void Frames(int count);
    // A label under `parent` carrying a Text.
    GameObject& Label(GameObject& parent, const std::string& name);
    GameObject& Dialog(const std::string& name);
    std::string TextOf(const ObjectRef& label) const;

    TempDir dir;
    World world;
    InputSystem* input = nullptr;
    AnimationSystem* animation = nullptr;
    GameObject* root = nullptr;
    GameObject* templates = nullptr;
    PageMainGame* page = nullptr;
};

}  // namespace tl::test
