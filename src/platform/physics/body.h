#pragma once
// The runner's physics body. Dynamic (with or without gravity) it moves by its velocity each
// physics step and is pushed out of solids sideways or vertically; kinematic it is moved only by
// its transform, gets no solid contacts but still enters triggers. Physics never turns it and
// never changes its forward (z) coordinate. The colliders on its object and below it move with it.

#include <string_view>

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace tl {

template <class Owner>
class TypeBuilder;
class PhysicsWorld;

enum class ForceMode {
    velocityChange,  // the velocity changes at once by the given amount
    impulse,         // the same, divided by the mass
};

class Body : public Component {
  public:
    static constexpr std::string_view kTypeName = "Body";
    static void describe(TypeBuilder<Body>& type);

    // ---- tuning ---------------------------------------------------------------------------
    float mass() const { return mass_; }
    // Must be positive; anything else keeps the current mass and logs a warning.
    void setMass(float mass);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use) { useGravity_ = use; }
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic) { isKinematic_ = kinematic; }
    // Visual only: renderPosition() blends the last two steps.
    bool interpolate() const { return interpolate_; }
    void setInterpolate(bool interpolate) { interpolate_ = interpolate; }

    // ---- motion ---------------------------------------------------------------------------
    Vec3 velocity() const { return motion_.velocity; }
    // The forward component is dropped: physics never moves the body forward or back.
    void setVelocity(Vec3 velocity);
    // Wakes the body.
    void addForce(Vec3 amount, ForceMode mode = ForceMode::velocityChange);
    bool isSleeping() const { return motion_.sleeping; }
    // A sleeping body keeps its contacts but neither falls nor is pushed until woken.
    void sleep();
    void wakeUp() { motion_.sleeping = false; }
    // Where to draw the body `fraction` (0..1) of the way from the last step to the next.
    Vec3 renderPosition(float fraction) const;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsWorld;

    struct Motion {
        Vec3 velocity;
        bool sleeping = false;
        Vec3 previousPosition;  // at the start of the last step
    };

    // Tuning, from content.
    float mass_ = 1;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool interpolate_ = false;

    Motion motion_;
    PhysicsWorld* physics_ = nullptr;  // set while registered
};

}  // namespace tl
