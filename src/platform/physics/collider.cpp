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
    PhysicsWorld* physics = physics_;
    if (physics)
        physics->removeCollider(*this);
    isTrigger_ = trigger;
    if (physics)
        physics->addCollider(*this);
}

const WorldShape& Collider::worldShape() const {
    const Transform& placement = transform();
    const std::uint64_t version = placement.version();
    if (cache_.transformVersion != version || cache_.shapeRevision != shapeRevision_) {
        cache_.shape = computeWorldShape(placement);
        cache_.transformVersion = version;
        cache_.shapeRevision = shapeRevision_;
    }
    return cache_.shape;
}

int Collider::layer() const {
    const int index = gameObject().layer();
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
