#pragma once
// The runner fixture with what its contacts reach: the run camera (following from the start),
// this run's chaser, the save-me dialog, the cracked glass and the challenge panel, the pool of
// one-shot sound players with the game's clips of collisions and the chaser, and barriers
// built from boxes with a barrier record that can be driven towards the runner each physics
// step, as the track moves them.

#include <string>

#include "platform/scene/type_registry.h"
#include "runner/CameraController.h"
#include "runner/EnemyController.h"
#include "support/runner_fixture.h"
#include "track/BarrierInformation.h"

namespace tl::test {

// Moves its object towards the runner (along -z) every physics step.
class Conveyor : public Component {
  public:
    static constexpr std::string_view kTypeName = "TestConveyor";
    static void describe(TypeBuilder<Conveyor>&) {}
    float speed = 0;

  protected:
    void onPhysicsStep() override;
};

class ContactFixture : public RunnerFixture {
  public:
    // A parked tram's box: 3.4 wide, 4.1 high, 13.6 long.
    static constexpr Vec3 kTram{3.4f, 4.1f, 13.6f};

  protected:
    void SetUp() override;

    // A box on "MCG-Barrier" standing on the ground with its record.
    GameObject& Barrier(const std::string& name, float x, float z, Vec3 size,
                        TypeBarrier type = TypeBarrier::normal,
                        TypeFalling falling = TypeFalling::front);
    void Drive(GameObject& object, float speed);
    // Frames until the game is over or `seconds` have passed.
    void RunUntilOver(float seconds);
    // A one-shot player of the pool is playing the clip named `name`.
    bool Sounding(std::string_view name) const;
    float Lane(int lane) const { return static_cast<float>(lane) * hero->moveLeftRight; }

    CameraController* camera = nullptr;
    EnemyController* chaser = nullptr;
    GameObject* saveMe = nullptr;
    GameObject* crackGlass = nullptr;
};

}  // namespace tl::test
