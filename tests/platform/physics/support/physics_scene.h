#pragma once
// A small physics fixture driven through a real World: boxes sized by scale, a runner with a body
// and a 1 x 2 x 1 box collider on a child, and a log of the physics events each object receives.

#include <string>
#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/world.h"

namespace tl::test {

struct PhysicsEvent {
    enum class Kind { contactStart, contactEnd, triggerEnter };
    Kind kind;
    std::string other;  // the other collider's object
    Vec3 point;
    Vec3 normal;
    Vec3 localPoint;  // the point in the receiving collider's object frame, when it came
};

// Records every physics hook its object receives.
class PhysicsEventLog : public Component {
  public:
    static constexpr std::string_view kTypeName = "PhysicsEventLog";
    std::vector<PhysicsEvent> events;
    int count(PhysicsEvent::Kind kind) const;

  protected:
    void onContactStart(const Contact& contact) override;
    void onContactEnd(const Contact& contact) override;
    void onTriggerEnter(Collider& other) override;
};

// Moves its object by a fixed amount every physics step, as the track's barriers do.
class StepMover : public Component {
  public:
    static constexpr std::string_view kTypeName = "StepMover";
    Vec3 perStep;

  protected:
    void onPhysicsStep() override { transform().translate(perStep); }
};

class PhysicsScene {
  public:
    PhysicsScene();

    // An object at `centre` scaled to `size`, with a box collider and an event log.
    GameObject& box(const std::string& name, Vec3 centre, Vec3 size,
                    const std::string& layer = "Default", bool trigger = false);
    // The runner: feet at `feet`, a dynamic body (gravity on) on the root, its collider on the
    // child "Collider" (1 wide, 2 high, 1 deep).
    GameObject& runner(Vec3 feet);
    Body& body() { return *runnerObject_->getComponent<Body>(); }
    PhysicsEventLog& log(const GameObject& object) const;
    PhysicsEventLog& runnerLog() const { return log(*runnerObject_); }
    Vec3 feet() const { return runnerObject_->transform().position(); }
    void steps(int count);

    World world;
    PhysicsWorld& physics;

  private:
    GameObject* runnerObject_ = nullptr;
};

}  // namespace tl::test
