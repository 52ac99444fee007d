#pragma once
// Makes the physics component types known to content by name.

namespace tl {

// Adds BoxCollider, SphereCollider, Body and PhysicsSettings to the component registry.
void registerPhysicsComponents();

}  // namespace tl
