/*
 * Puts the four physics component types into the one shared ComponentRegistry, so content can name
 * them; it has to run before such content is read.
 */
#include "platform/physics/register_physics.h"

#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/field_traits.h"

namespace tl {

void registerPhysicsComponents() {
    ComponentRegistry& registry = ComponentRegistry::instance();
    registry.add<BoxCollider>();
    registry.add<SphereCollider>();
    registry.add<Body>();
    registry.add<PhysicsSettings>();
}

}  // namespace tl
