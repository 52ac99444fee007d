/*
 * Ties a component's enabled time to its membership in the world's AnimationSystem, and passes
 * animation events on to the operations of its object, with a warning in the log when either finds
 * no taker.
 */
#include "platform/animation/animated_component.h"

#include <string>

#include "platform/animation/animation_system.h"
#include "platform/base/log.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace tl {

void AnimatedComponent::onEnable() {
    if (AnimationSystem* system = world().system<AnimationSystem>()) {
        system->add(*this);
    } else {
        Log::warning(gameObject().path() + ": no animation system in the world, " + type().name() +
                     " stands still");
    }
}

void AnimatedComponent::onDisable() {
    // A world without the system is passed over silently here, as onEnable() has already logged
    // it.
    if (AnimationSystem* system = world().system<AnimationSystem>())
        system->remove(*this);
}

void AnimatedComponent::fireEvent(const AnimationEvent& event, std::string_view source,
                                  std::string_view name) {
    if (!gameObject().callOperation(event.operation, event.argument)) {
        Log::warning(gameObject().path() + ": event \"" + event.operation + "\" of " +
                     std::string(source) + " \"" + std::string(name) +
                     "\" found no component with that operation");
    }
}

}  // namespace tl
