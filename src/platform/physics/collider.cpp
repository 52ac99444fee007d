/*
 * Keeps a collider registered with its world's PhysicsWorld while it is enabled, and passes
 * trigger and shape changes on through physics_, which is null when it is not registered.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"
#include "platform/scene/layers.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace tl {

GameObject& Contact::otherObject() const {
    return other.gameObject();
}

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_)
        return;
    // removeCollider clears physics_, so the pointer is held here to register again. The flag
    // changes between the two calls because addCollider copies it into its own record.
    PhysicsWorld* physics = physics_;
    if (physics)
        physics->removeCollider(*this);
    isTrigger_ = trigger;
    if (physics)
        physics->addCollider(*this);
}

void Collider::shapeChanged() {
    if (physics_)
        physics_->forgetShape(*this);
}

int Collider::layer() const {
    return layerOf(gameObject());
}

int Collider::layerOf(const GameObject& object) {
    const int index = object.layer();
    return index >= 0 && index < LayerTable::kMaxLayers ? index : 0;
}

void Collider::onEnable() {
    if (PhysicsWorld* physics = world().system<PhysicsWorld>())
        physics->addCollider(*this);
}

void Collider::onDisable() {
    if (physics_)
        physics_->removeCollider(*this);
}

}  // namespace tl
