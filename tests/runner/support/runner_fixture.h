#pragma once
// The game's runner "001" copied from its template onto a flat stretch of terrain, in a world
// with physics, input, animation and a render system that draws nothing. The state block starts
// at its initial values on an empty store, outside the first-run guide, with a run in play and
// the runner restarted and standing in the middle lane.

#include <gtest/gtest.h>

#include "core/Modules.h"
#include "platform/animation/animation_system.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/world.h"
#include "platform/storage/temp_dir.h"
#include "runner/HeroController.h"

namespace tl::test {

class RunnerFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    void Frames(int count);
    void Run(float seconds);
    // Frames until `done` holds, at most `seconds` of them; whether it came to hold.
    bool RunUntil(float seconds, const std::function<bool()>& done);
    // A solid box of `size` centred at `centre`, on `layer`.
    GameObject& Block(const std::string& name, const std::string& layer, Vec3 centre, Vec3 size);
    Vec3 Position() const { return hero->transform().position(); }
    // The clip now playing on the runner ("" when none has played).
    std::string ClipNow() const;
    bool ClipPlaying() const;

    TempDir dir;
    World world;
    PhysicsWorld* physics = nullptr;
    AnimationSystem* animation = nullptr;
    GameObject* ground = nullptr;
    GameObject* runner = nullptr;
    HeroController* hero = nullptr;
};

}  // namespace tl::test
