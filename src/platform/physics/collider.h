#pragma once
// A collider: the volume an object occupies for the physics layer, solid or a trigger. Its
// layer is its object's layer. A collider with no body on its object or above it is moved only
// by its transform; one under a body moves with that body. Which body that is, is settled when
// the collider or a body is switched on or off: re-parenting alone does not change it. A
// collider takes part in events and queries only while it is active and enabled; switching it
// off mid-contact ends the contact.

#include "platform/physics/geometry.h"
#include "platform/scene/component.h"

namespace tl {

class Body;
class PhysicsWorld;

// One side's view of a solid contact. `point` is the one deterministic contact point; `normal`
// points from the other collider towards this one, along the axis the two met on.
struct Contact {
    Collider& collider;
    Collider& other;
    Vec3 point;
    Vec3 normal;

    GameObject& otherObject() const;
};

class Collider : public Component {
  public:
    // ---- content --------------------------------------------------------------------------
    bool isTrigger() const { return isTrigger_; }
    // Changing it ends the collider's current contacts and trigger overlaps.
    void setTrigger(bool trigger);

    // ---- placement ------------------------------------------------------------------------
    // The shape in the world at the current transforms, worked out afresh. The physics world
    // keeps its own cache of the shapes of the colliders it steps and queries.
    WorldShape worldShape() const {
        WorldShape shape;
        computeWorldShape(transform(), shape);
        return shape;
    }
    Aabb worldBounds() const { return worldShape().bounds; }
    // The object's layer, or "Default" (0) when it is outside the layer range.
    int layer() const;
    static int layerOf(const GameObject& object);
    // The body this collider moves with, or nullptr.
    Body* body() const { return body_; }

  protected:
    // ---- shape, from the derived kinds ----------------------------------------------------
    // Written in place: the physics world refreshes hundreds of cached shapes a step, and a
    // returned copy costs a stalled reload of what was just stored.
    virtual void computeWorldShape(const Transform& placement, WorldShape& shape) const = 0;
    // Call after changing a field the shape depends on.
    void shapeChanged();

    void onEnable() override;
    void onDisable() override;

    bool isTrigger_ = false;

  private:
    friend class PhysicsWorld;

    PhysicsWorld* physics_ = nullptr;  // set while registered
    Body* body_ = nullptr;
};

}  // namespace tl
