/*
 * Holds a body's tuning and motion and registers it with the PhysicsWorld while it is enabled.
 * Velocity changes pass through setVelocity, which keeps the forward component at zero.
 */
#include "platform/physics/body.h"

#include <cmath>
#include <string>

#include "platform/base/log.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/world.h"

namespace tl {

namespace {
// Taken when content gives a mass that is not positive.
constexpr float kFallbackMass = 1;
}  // namespace

// The fields are bound directly to the members, bypassing setMass, so onEnable checks the mass
// again.
void Body::describe(TypeBuilder<Body>& type) {
    type.field("mass", &Body::mass_)
        .field("useGravity", &Body::useGravity_)
        .field("isKinematic", &Body::isKinematic_)
        .field("interpolate", &Body::interpolate_);
}

void Body::setMass(float mass) {
    // Written as !(mass > 0) so that NaN, which fails every comparison, is refused too.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::warning("Body on \"" + gameObject().path() + "\": mass " + std::to_string(mass) +
                     " is not positive; keeping " + std::to_string(mass_));
        return;
    }
    mass_ = mass;
}

void Body::setVelocity(Vec3 velocity) {
    motion_.velocity = {velocity.x, velocity.y, 0};
}

void Body::addForce(Vec3 amount, ForceMode mode) {
    // An impulse of 10 on mass 2 adds 5 to the velocity. The mass checks keep the divisor above
    // zero.
    const Vec3 change = mode == ForceMode::impulse ? amount / mass_ : amount;
    setVelocity(motion_.velocity + change);
    wakeUp();
}

void Body::sleep() {
    motion_.velocity = {};
    motion_.sleeping = true;
}

Vec3 Body::renderPosition(float fraction) const {
    const Vec3 now = transform().position();
    return interpolate_ ? lerp(motion_.previousPosition, now, clamp01(fraction)) : now;
}

void Body::onEnable() {
    if (!(mass_ > 0) || !std::isfinite(mass_)) {
        Log::warning("Body on \"" + gameObject().path() + "\": mass must be positive; using " +
                     std::to_string(kFallbackMass));
        mass_ = kFallbackMass;
    }
    // Starts both ends of the blend at the same place, so the first interpolated draw does not
    // slide in from an old position.
    motion_.previousPosition = transform().position();
    if (PhysicsWorld* physics = world().system<PhysicsWorld>())
        physics->addBody(*this);
}

void Body::onDisable() {
    // Null when no physics world took the body.
    if (physics_)
        physics_->removeBody(*this);
}

}  // namespace tl
