/*
 * Hands a scene's gravity and ignored layer pairs to the world's PhysicsWorld each time the
 * component is enabled; disabling it does not take them back.
 */
#include "platform/physics/physics_settings.h"

#include "platform/base/log.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/field_traits.h"

namespace tl {

void LayerPair::describe(TypeBuilder<LayerPair>& type) {
    type.field("first", &LayerPair::first).field("second", &LayerPair::second);
}

void PhysicsSettings::describe(TypeBuilder<PhysicsSettings>& type) {
    type.field("gravity", &PhysicsSettings::gravity)
        .field("ignoreCollisions", &PhysicsSettings::ignoreCollisions);
}

void PhysicsSettings::onEnable() {
    PhysicsWorld* physics = world().system<PhysicsWorld>();
    if (!physics) {
        Log::warning("PhysicsSettings on \"" + gameObject().path() +
                     "\": the world has no physics; settings not applied");
        return;
    }
    physics->setGravity(gravity);
    LayerTable& layers = world().layers();
    for (const LayerPair& pair : ignoreCollisions) {
        const auto first = layers.add(pair.first);
        const auto second = layers.add(pair.second);
        if (!first || !second) {
            // Names the layer that failed, or the first of the pair if both did. Only this pair is
            // dropped; the loop goes on with the rest.
            Log::error("PhysicsSettings on \"" + gameObject().path() + "\": no room for layer \"" +
                       (first ? pair.second : pair.first) + "\"; pair skipped");
            continue;
        }
        // Pairs are only ever switched off here, so those from several components add up, whereas
        // gravity is replaced by the last one enabled.
        physics->layerMatrix().setCollide(*first, *second, false);
    }
}

}  // namespace tl
